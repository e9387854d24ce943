/*
 * Brings the counted wiggle button to the front depth, makes its delayed action restart the
 * current room, and registers the kind.
 */
#include "flow/refresh_button.hpp"

#include "engine/kind.hpp"
#include "engine/world.hpp"
#include "flow/buttons.hpp"
#include "flow/next_button.hpp"

namespace ts {

void RefreshButton::on_create() {
  depth = kFrontDepth;
  WiggleButton::on_create();
}

void RefreshButton::act() { world().restart_room(); }

void register_refresh_button(KindRegistry& kinds) {
  kinds.add_class<RefreshButton>(kRefreshButtonKind, "spr_refresh_btn");
}

}  // namespace ts
