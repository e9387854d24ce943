/*
 * Builds the room catalogue from the manifest and works out where Next leads. The order of adding
 * is the room order, which Next follows unless the room has a wrap_to.
 */
#include "flow/rooms.hpp"

#include "engine/data_error.hpp"
#include "engine/world.hpp"

namespace ts {

RoomCatalogue build_room_catalogue(const Content& content) {
  RoomCatalogue rooms;
  auto add = [&](const std::string& name, const std::string& where) -> Room& {
    if (rooms.find(name) != kNoRoom) throw DataError(where + ": room " + name + " is in the room order already");
    Room room;
    room.name = name;
    return rooms.at(rooms.add(std::move(room)));
  };
  add(std::string(kTitleRoom), "");
  add(std::string(kMenuRoom), "");
  add(std::string(kParentsRoom), "");
  // All menu pages go in before the first item, so no page interrupts a run of items.
  for (const ContentSection& s : content.sections)
    for (const ContentPage& page : s.pages) add(page.room, s.where);
  for (const ContentSection& s : content.sections) {
    for (const ContentItem& item : s.items) add(item.room, item.where).item = true;
    // Without a closing room the last item itself wraps: in a run of A, B, C, room C gets wrap_to
    // A. The section needs at least one item.
    Room& last = s.closing_room.empty() ? rooms.at(rooms.find(s.items.back().room)) : add(s.closing_room, s.where);
    last.wrap_to = s.items.front().room;
  }
  return rooms;
}

RoomId next_item_room(const World& world) {
  const std::string& first = world.room().wrap_to;
  return first.empty() ? world.rooms().following(world.room_id()) : world.rooms().find(first);
}

void next_item(World& world) {
  // With no next room, the world stays where it is.
  if (const RoomId next = next_item_room(world); next != kNoRoom) world.goto_room(next);
}

}  // namespace ts
