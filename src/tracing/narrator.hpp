// The item narrators of the tracing rooms (obj_numbers_audio,
// obj_alphabet_caps_audio and obj_alphabet_small_audio, as the manifest
// names them): one class, one kind a tracing section, each with its
// section's table of rooms and sounds. Each narrator says the item of its
// room once, 20 frames after it is created; a room outside its own
// section's table plays nothing. A letter narrator says the letter's sound
// instead of its name while the letters are set to sounds.
#pragma once

#include <map>
#include <string>

namespace ts {

class KindRegistry;
struct Content;

// What a room's narrator says.
struct Narration {
  std::string sound;         // the item: "snd_number_7", "snd_alphabet_a"
  std::string letter_sound;  // a letter's sound, "snd_letter_sound_a"; empty for a number
};

// Room name to what is said in it.
using NarrationTable = std::map<std::string, Narration, std::less<>>;

// One narrator kind a section that has one; its sounds are named for the
// start-up check with the manifest entries they come from.
void register_narrator_kinds(KindRegistry& kinds, const Content& content);

}  // namespace ts
