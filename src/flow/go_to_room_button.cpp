/*
 * Runs a button that changes room, with two optional hooks: marks_ is called last at creation, and
 * going_ just before the room change.
 */
#include "flow/go_to_room_button.hpp"

#include <memory>

#include "engine/kind.hpp"
#include "engine/world.hpp"

namespace ts {

void GoToRoomButton::on_create() {
  if (depth_at_creation_) depth = *depth_at_creation_;
  WiggleButton::on_create();
  // Marks are placed relative to button.depth, so the depth has to be final by now.
  if (marks_) marks_(*this);
}

void GoToRoomButton::act() {
  if (going_) going_(world());
  world().goto_room(target_);
}

void add_go_to_room_kind(KindRegistry& kinds, const std::string& name, const std::string& sprite,
                         const std::string& target, std::optional<double> depth_at_creation,
                         GoToRoomButton::Marks marks, GoToRoomButton::Going going) {
  kinds.add(name, [=] { return std::make_unique<GoToRoomButton>(target, depth_at_creation, marks, going); }, sprite);
}

}  // namespace ts
