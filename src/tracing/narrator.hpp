// The item narrators of the tracing rooms: obj_numbers_audio,
// obj_alphabet_caps_audio and obj_alphabet_small_audio. One class and three
// tables. Each narrator says the item of its room once, 20 frames after it is
// created; a room outside its own section's table plays nothing.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace ts {

class KindRegistry;

inline constexpr std::string_view kNumbersNarrator = "obj_numbers_audio";
inline constexpr std::string_view kCapsNarrator = "obj_alphabet_caps_audio";
inline constexpr std::string_view kSmallNarrator = "obj_alphabet_small_audio";

// Room name to sound name.
using NarrationTable = std::map<std::string, std::string, std::less<>>;

// The tables, built by rule: rm_numbers_01 .. rm_numbers_100 to snd_number_1 ..
// snd_number_100; rm_alphabet_caps_x and rm_alphabet_small_x to snd_alphabet_x.
const NarrationTable& numbers_narration();
const NarrationTable& caps_narration();
const NarrationTable& small_narration();

void register_narrator_kinds(KindRegistry& kinds);

}  // namespace ts
