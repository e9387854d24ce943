// Rooms: named scenes with a size, a speed, a background and a layout of
// placed instances, standing in one fixed room order.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/colour.hpp"

namespace ts {

// One placed instance of a layout. Optional fields override the kind's
// defaults before the creation event runs.
struct Placement {
  // Every member has an initializer, so that code may give only some with
  // designated initializers (GCC 12 warns about members left without one).
  std::string kind{};
  double x = 0;
  double y = 0;
  std::optional<std::string> sprite{};
  std::optional<double> depth{};
  std::optional<double> xscale{};
  std::optional<double> yscale{};
  std::optional<double> angle{};
  std::optional<double> image_index{};
  std::optional<bool> visible{};
  // Where it is laid out, for messages: the file (shared by every placement
  // of the file: a layout holds thousands of them) and the line.
  std::shared_ptr<const std::string> file{};
  int line = 0;
  std::string source() const { return (file ? *file : std::string("?")) + ":" + std::to_string(line); }
};

struct Room {
  std::string name;
  int width = 1920;
  int height = 1080;
  int speed = 60;
  Colour background{255, 255, 255};
  std::vector<Placement> layout;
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
