// The item narrators of the tracing rooms (obj_numbers_audio,
// obj_alphabet_caps_audio and obj_alphabet_small_audio, as the manifest
// names them): one class, one kind a tracing section, each with its
// section's table of rooms and sounds. Each narrator says the item of its
// room once, 20 frames after it is created; a room outside its own
// section's table plays nothing.
#pragma once

#include <map>
#include <string>

namespace ts {

class KindRegistry;
struct Content;

// Room name to sound name.
using NarrationTable = std::map<std::string, std::string, std::less<>>;

// One narrator kind a section that has one; its sounds are named for the
// start-up check with the manifest entries they come from.
void register_narrator_kinds(KindRegistry& kinds, const Content& content);

}  // namespace ts
