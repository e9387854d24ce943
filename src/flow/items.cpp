#include "flow/items.hpp"

#include "engine/world.hpp"

namespace ts {

void item_done_here(World& world, Step step) {
  if (world.room().item) world.item_done(world.room_name(), step);
}

}  // namespace ts
