#include "engine/room.hpp"

#include <cassert>

namespace ts {

RoomId RoomCatalogue::add(Room room) {
  assert(!by_name_.count(room.name) && "room added twice");
  const RoomId id = static_cast<RoomId>(rooms_.size());
  by_name_[room.name] = id;
  if (room.in_order) {
    position_.push_back(static_cast<int>(order_.size()));
    order_.push_back(id);
  } else {
    position_.push_back(-1);
  }
  rooms_.push_back(std::move(room));
  return id;
}

RoomId RoomCatalogue::find(const std::string& name) const {
  auto it = by_name_.find(name);
  return it == by_name_.end() ? kNoRoom : it->second;
}

RoomId RoomCatalogue::following(RoomId id) const {
  const int pos = position_.at(static_cast<size_t>(id));
  if (pos < 0 || pos + 1 >= static_cast<int>(order_.size())) return kNoRoom;
  return order_[static_cast<size_t>(pos + 1)];
}

RoomId RoomCatalogue::preceding(RoomId id) const {
  const int pos = position_.at(static_cast<size_t>(id));
  if (pos <= 0) return kNoRoom;
  return order_[static_cast<size_t>(pos - 1)];
}

}  // namespace ts
