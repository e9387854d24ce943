// The items of the four sections, each known by its room (the content
// manifest lists them). Progress is kept per item; a section's share of it
// is what its button on rm_menu shows.
#pragma once

namespace ts {

class World;

// The item of the current room is done (nothing in a room that is no item's).
void item_done_here(World& world);

}  // namespace ts
