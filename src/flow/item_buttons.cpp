// The item buttons: one go-to-room kind per item of the manifest. The kind
// is the section's item_buttons and the item (obj_numbers_btn_7), leads to
// the item's room and is drawn as that name with spr_ for obj_
// (spr_numbers_btn_7); a done item's button wears a gold star for each step
// done. A tracing item's room opens at the first step not done.
#include <string>

#include "assets/content.hpp"
#include "engine/kind.hpp"
#include "engine/world.hpp"
#include "flow/buttons.hpp"
#include "flow/go_to_room_button.hpp"
#include "flow/items.hpp"
#include "flow/progress_marks.hpp"

namespace ts {

void register_item_buttons(KindRegistry& kinds, const Content& content) {
  for (const ContentSection& s : content.sections) {
    for (const ContentItem& item : s.items) {
      const std::string kind = s.item_buttons + item.name;
      GoToRoomButton::Going going;
      if (s.section != Section::Words)
        going = [room = item.room](World& world) { world.set_step(first_step_to_do(world, room)); };
      add_go_to_room_kind(kinds, kind, "spr_" + kind.substr(4), item.room, std::nullopt,
                          [room = item.room](Instance& button) { mark_item_button(button, room); }, going);
    }
  }
}

}  // namespace ts
