// The items of the four sections, each known by its room (the content
// manifest lists them). Progress is kept per item; a section's share of it
// is what its button on rm_menu shows.
#pragma once

#include <string>

#include "engine/progress.hpp"

namespace ts {

class World;

// That step of the current room's item is done (nothing in a room that is no item's).
void item_done_here(World& world, Step step = Step::Trace);

// The step a tracing item opens at from its menu: the first the child has
// not done (the last once all are done), or the trace while writing is not
// offered.
Step first_step_to_do(const World& world, const std::string& item);

}  // namespace ts
