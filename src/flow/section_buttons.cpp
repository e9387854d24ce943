// The four section buttons of rm_menu, each leading to its section's first
// page and showing how far its section is done.
#include <string>

#include "engine/kind.hpp"
#include "flow/buttons.hpp"
#include "flow/go_to_room_button.hpp"
#include "flow/progress_marks.hpp"

namespace ts {

void register_section_buttons(KindRegistry& kinds) {
  struct Row {
    const char* kind;
    const char* target;
    Section section;
  };
  static constexpr Row kRows[] = {
      {"obj_menu_btn_numbers", "rm_numbers_menu_01", Section::Numbers},
      {"obj_menu_btn_caps", "rm_alphabet_caps_menu_01", Section::Caps},
      {"obj_menu_btn_small", "rm_alphabet_small_menu_01", Section::Small},
      {"obj_menu_btn_spellings", "rm_spellings_menu_01", Section::Words},
  };
  // Each kind's sprite is its name with spr_ for obj_.
  for (const Row& row : kRows)
    add_go_to_room_kind(kinds, row.kind, "spr_" + std::string(row.kind + 4), row.target, std::nullopt,
                        [section = row.section](Instance& button) { mark_section_button(button, section); });
}

}  // namespace ts
