/*
 * Reports finished steps to the world and picks the step an item opens at.
 */
#include "flow/items.hpp"

#include "engine/world.hpp"

namespace ts {

void item_done_here(World& world, Step step) {
  if (world.room().item) world.item_done(world.room_name(), step);
}

Step first_step_to_do(const World& world, const std::string& item) {
  // With writing off, stored progress is not consulted.
  if (!world.settings().writing) return Step::Trace;
  for (Step step : kSteps)
    if (!world.progress().done(item, step)) return step;
  return kSteps.back();
}

}  // namespace ts
