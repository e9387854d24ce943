/*
 * Hands the parental gate a callback that holds the world, not the button, and goes to the
 * parents' room.
 */
#include "parents/parents_button.hpp"

#include <string>

#include "ads/parental_gate.hpp"
#include "engine/world.hpp"
#include "flow/rooms.hpp"

namespace ts {

void ParentsButton::act() {
  guard_with_parental_gate(
      world(), [&w = world()] { w.goto_room(std::string(kParentsRoom)); }, /*always=*/true);
}

}  // namespace ts
