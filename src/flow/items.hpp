// The items of the four sections, each known by its room (the content
// manifest lists them). Progress is kept per item; a section's share of it
// is what its button on rm_menu shows.
#pragma once

#include "engine/progress.hpp"

namespace ts {

class World;

// That step of the current room's item is done (nothing in a room that is no item's).
void item_done_here(World& world, Step step = Step::Trace);

}  // namespace ts
