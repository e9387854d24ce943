#include "flow/rooms.hpp"

#include <cstdio>

#include "engine/world.hpp"

namespace ts {

std::string number_room(int n) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "rm_numbers_%02d", n);
  return buf;
}

std::string caps_room(char letter) { return std::string("rm_alphabet_caps_") + letter; }
std::string small_room(char letter) { return std::string("rm_alphabet_small_") + letter; }
std::string word_room(std::string_view word) { return "rm_spellings_3_words_" + std::string(word) + "_obj"; }

RoomCatalogue build_room_catalogue() {
  RoomCatalogue rooms;
  auto add = [&](std::string name) {
    Room room;
    room.name = std::move(name);
    rooms.add(std::move(room));
  };
  add(std::string(kTitleRoom));
  add(std::string(kMenuRoom));
  for (int page = 1; page <= 5; ++page) add("rm_numbers_menu_0" + std::to_string(page));
  add("rm_alphabet_caps_menu_01");
  add("rm_alphabet_caps_menu_02");
  add("rm_alphabet_small_menu_01");
  add("rm_alphabet_small_menu_02");
  add("rm_spellings_menu_01");
  add("rm_spellings_menu_02");
  for (int n = 1; n <= 100; ++n) add(number_room(n));
  for (char c = 'a'; c <= 'z'; ++c) add(caps_room(c));
  for (char c = 'a'; c <= 'z'; ++c) add(small_room(c));
  for (std::string_view word : kWords) add(word_room(word));
  add(std::string(kWordFinaleRoom));
  return rooms;
}

void next_item(World& world) {
  struct Wrap {
    const char* last;
    const char* first;
  };
  static constexpr Wrap kWraps[] = {
      {"rm_numbers_100", "rm_numbers_01"},
      {"rm_alphabet_caps_z", "rm_alphabet_caps_a"},
      {"rm_alphabet_small_z", "rm_alphabet_small_a"},
      {"rm_spellings_3_words_van", "rm_spellings_3_words_ant_obj"},
  };
  for (const Wrap& wrap : kWraps) {
    if (world.room_is(wrap.last)) {
      world.goto_room(wrap.first);
      return;
    }
  }
  world.goto_next_room();
}

}  // namespace ts
