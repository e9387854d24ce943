// The room catalogue and the room order, built by rule: the title room, the
// main menu, the eleven menu pages, then the four item runs (numbers 1-100,
// capital letters, small letters, the 23 words closed by rm_spellings_3_words_van),
// each unbroken and in item order. Layouts come from data (assets/layouts).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/room.hpp"

namespace ts {

class World;

inline constexpr std::string_view kTitleRoom = "rm_title";
inline constexpr std::string_view kMenuRoom = "rm_menu";
inline constexpr std::string_view kWordFinaleRoom = "rm_spellings_3_words_van";

// The word list, in the order of the word section's run.
inline constexpr std::array<std::string_view, 23> kWords = {
    "ant", "bag", "bat", "bus", "car", "cat", "cup", "den", "eye", "fan", "fox", "gun",
    "hat", "hut", "jug", "key", "owl", "pen", "pot", "rat", "sea", "sun", "van"};

// Names by rule.
std::string number_room(int n);          // rm_numbers_01 ... rm_numbers_100
std::string caps_room(char letter);      // rm_alphabet_caps_a ...
std::string small_room(char letter);     // rm_alphabet_small_a ...
std::string word_room(std::string_view word);  // rm_spellings_3_words_ant_obj ...

// Every room of the app, in the room order, with empty layouts.
RoomCatalogue build_room_catalogue();

// The Next button's move: the last room of a section wraps to its first,
// every other room goes to the following room.
void next_item(World& world);

}  // namespace ts
