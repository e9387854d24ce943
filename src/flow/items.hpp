// The items of the four sections, each known by its room: the rooms the 175
// item buttons lead to, section by section in item order. Progress is kept
// per item; a section's share of it is what its button on rm_menu shows.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace ts {

class World;

enum class Section { Numbers, Caps, Small, Words };
inline constexpr std::array<Section, 4> kSections = {Section::Numbers, Section::Caps, Section::Small, Section::Words};

// The item rooms of a section, in item order.
const std::vector<std::string>& section_items(Section section);
// True for the room of one of the 175 items.
bool is_item_room(const std::string& room);
// The item of the current room is done (nothing in a room that is no item's).
void item_done_here(World& world);

}  // namespace ts
