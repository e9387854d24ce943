#include "flow/items.hpp"

#include <algorithm>

#include "engine/world.hpp"
#include "flow/rooms.hpp"

namespace ts {

const std::vector<std::string>& section_items(Section section) {
  static const std::array<std::vector<std::string>, 4> items = [] {
    std::array<std::vector<std::string>, 4> all;
    for (int n = 1; n <= 100; ++n) all[0].push_back(number_room(n));
    for (char c = 'a'; c <= 'z'; ++c) all[1].push_back(caps_room(c));
    for (char c = 'a'; c <= 'z'; ++c) all[2].push_back(small_room(c));
    for (std::string_view word : kWords) all[3].push_back(word_room(word));
    return all;
  }();
  return items[static_cast<size_t>(section)];
}

bool is_item_room(const std::string& room) {
  return std::any_of(kSections.begin(), kSections.end(), [&](Section s) {
    const auto& items = section_items(s);
    return std::find(items.begin(), items.end(), room) != items.end();
  });
}

void item_done_here(World& world) {
  if (is_item_room(world.room_name())) world.item_done(world.room_name());
}

}  // namespace ts
