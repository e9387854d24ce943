// obj_menu_btn, the home button of every menu page and item room: back to
// rm_menu. It stands in front (depth -15, as the page tabs and Next do), so
// that in a tracing room the paint of the canvas (depth -5) goes under it and
// the way home stays in sight.
#include <string>

#include "engine/kind.hpp"
#include "flow/buttons.hpp"
#include "flow/go_to_room_button.hpp"
#include "flow/next_button.hpp"
#include "flow/rooms.hpp"

namespace ts {

void register_home_button(KindRegistry& kinds) {
  add_go_to_room_kind(kinds, "obj_menu_btn", "spr_menu_btn", std::string(kMenuRoom), kFrontDepth);
}

}  // namespace ts
