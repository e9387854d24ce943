// The eleven page tabs of the section menus, in front of the page (depth -15,
// set before the wiggle's values). Each is drawn as spr_<name>; the page
// that is showing draws its own tab as spr_<name>_current (set by the layout).
#include <string>

#include "engine/kind.hpp"
#include "flow/buttons.hpp"
#include "flow/go_to_room_button.hpp"
#include "flow/next_button.hpp"

namespace ts {

void register_page_tabs(KindRegistry& kinds) {
  struct Row {
    const char* kind;
    const char* page;
  };
  static constexpr Row kTabs[] = {
      {"obj_home_btn_1_to_20", "rm_numbers_menu_01"},
      {"obj_home_btn_21_to_40", "rm_numbers_menu_02"},
      {"obj_home_btn_41_to_60", "rm_numbers_menu_03"},
      {"obj_home_btn_61_to_80", "rm_numbers_menu_04"},
      {"obj_home_btn_81_to_100", "rm_numbers_menu_05"},
      {"obj_home_btn_caps_a_to_t", "rm_alphabet_caps_menu_01"},
      {"obj_home_btn_caps_u_to_z", "rm_alphabet_caps_menu_02"},
      {"obj_home_btn_small_a_to_t", "rm_alphabet_small_menu_01"},
      {"obj_home_btn_small_u_to_z", "rm_alphabet_small_menu_02"},
      {"obj_home_btn_spellings_01", "rm_spellings_menu_01"},
      {"obj_home_btn_spellings_02", "rm_spellings_menu_02"},
  };
  for (const Row& row : kTabs)
    add_go_to_room_kind(kinds, row.kind, "spr_" + std::string(row.kind + 4), row.page, kFrontDepth);
}

}  // namespace ts
