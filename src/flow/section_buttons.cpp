// The section buttons of rm_menu, one a section of the manifest, each
// leading to its section's first page and showing how far its section is
// done. Each kind's sprite is its name with spr_ for obj_.
#include <string>
#include <vector>

#include "assets/content.hpp"
#include "engine/kind.hpp"
#include "flow/buttons.hpp"
#include "flow/go_to_room_button.hpp"
#include "flow/progress_marks.hpp"

namespace ts {

void register_section_buttons(KindRegistry& kinds, const Content& content) {
  for (const ContentSection& s : content.sections) {
    std::vector<std::string> items;
    for (const ContentItem& item : s.items) items.push_back(item.room);
    add_go_to_room_kind(kinds, s.button, "spr_" + s.button.substr(4), s.pages.front().room, std::nullopt,
                        [items = std::move(items)](Instance& button) { mark_section_button(button, items); });
  }
}

}  // namespace ts
