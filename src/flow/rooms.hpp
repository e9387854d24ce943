// The catalogue and the room order, built from the content manifest: the
// title room, the main menu, the parents' corner, every section's menu pages, then each section's
// run of item rooms (numbers 1-100, capital letters, small letters, the 23
// words closed by rm_spellings_3_words_van), each unbroken and in item order.
// Layouts come from data (assets/layouts).
#pragma once

#include <string_view>

#include "assets/content.hpp"
#include "engine/room.hpp"

namespace ts {

class World;

inline constexpr std::string_view kTitleRoom = "rm_title";
inline constexpr std::string_view kMenuRoom = "rm_menu";
// The parents' corner: reached from the main menu through the parental gate.
inline constexpr std::string_view kParentsRoom = "rm_parents";

// Every room of the app, in the room order, with empty layouts; the item
// rooms marked, and the last room of each section's run wrapping to its
// first item. Throws DataError when the manifest names a room twice over.
RoomCatalogue build_room_catalogue(const Content& content);

// The Next button's move: the last room of a section wraps to its first,
// every other room goes to the following room.
void next_item(World& world);
// The room next_item goes to.
RoomId next_item_room(const World& world);

}  // namespace ts
