// The page tabs of the section menus, one a page of the manifest, in front
// of the page (depth -15, set before the wiggle's values). Each is drawn as
// spr_<name without obj_>; the page that is showing draws its own tab as
// spr_<...>_current (set by the layout).
#include <string>

#include "assets/content.hpp"
#include "engine/kind.hpp"
#include "flow/buttons.hpp"
#include "flow/go_to_room_button.hpp"
#include "flow/next_button.hpp"

namespace ts {

void register_page_tabs(KindRegistry& kinds, const Content& content) {
  for (const ContentSection& s : content.sections)
    for (const ContentPage& page : s.pages)
      add_go_to_room_kind(kinds, page.tab, "spr_" + page.tab.substr(4), page.room, kFrontDepth);
}

}  // namespace ts
