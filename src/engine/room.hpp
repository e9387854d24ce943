// Rooms: named scenes with a size, a speed, a background and a layout of
// placed instances, standing in one fixed room order.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/colour.hpp"
#include "engine/layout.hpp"

namespace ts {

struct Room {
  std::string name;
  int width = 1920;
  int height = 1080;
  int speed = 60;
  Colour background{255, 255, 255};
  Layout layout;
  bool in_order = true;  // false for rooms reachable only by name (test rooms)
  bool item = false;     // the room of an item of a section: finishing it is progress
  std::string wrap_to;   // the last room of a section's run: the room its Next goes round to
};

using RoomId = int;
inline constexpr RoomId kNoRoom = -1;

class RoomCatalogue {
 public:
  // Appends a room to the room order (or, when in_order is false, only to the catalogue).
  RoomId add(Room room);
  RoomId find(const std::string& name) const;  // kNoRoom when unknown
  Room& at(RoomId id) { return rooms_.at(static_cast<size_t>(id)); }
  const Room& at(RoomId id) const { return rooms_.at(static_cast<size_t>(id)); }
  // The room order: ids of the rooms in order.
  const std::vector<RoomId>& order() const { return order_; }
  // Following / preceding room in the order, or kNoRoom at either end (or off the order).
  RoomId following(RoomId id) const;
  RoomId preceding(RoomId id) const;
  RoomId first() const { return order_.empty() ? kNoRoom : order_.front(); }
  size_t size() const { return rooms_.size(); }

 private:
  std::vector<Room> rooms_;
  std::vector<RoomId> order_;
  std::vector<int> position_;  // index in order_, or -1
  std::map<std::string, RoomId> by_name_;
};

}  // namespace ts
