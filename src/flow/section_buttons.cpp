// The four section buttons of rm_menu, each leading to its section's first page.
#include <string>

#include "engine/kind.hpp"
#include "flow/buttons.hpp"
#include "flow/go_to_room_button.hpp"

namespace ts {

void register_section_buttons(KindRegistry& kinds) {
  struct Row {
    const char* kind;
    const char* target;
  };
  static constexpr Row kSections[] = {
      {"obj_menu_btn_numbers", "rm_numbers_menu_01"},
      {"obj_menu_btn_caps", "rm_alphabet_caps_menu_01"},
      {"obj_menu_btn_small", "rm_alphabet_small_menu_01"},
      {"obj_menu_btn_spellings", "rm_spellings_menu_01"},
  };
  // Each kind's sprite is its name with spr_ for obj_.
  for (const Row& row : kSections)
    add_go_to_room_kind(kinds, row.kind, "spr_" + std::string(row.kind + 4), row.target);
}

}  // namespace ts
