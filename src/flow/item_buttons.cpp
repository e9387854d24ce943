// The 175 item buttons: one go-to-room kind per number, capital letter,
// small letter and word, built by rule. The kind obj_<family>_btn_<item>
// leads to the item's room and is drawn as spr_<family>_btn_<item>; a done
// item's button wears a gold star.
#include <string>

#include "engine/kind.hpp"
#include "flow/buttons.hpp"
#include "flow/go_to_room_button.hpp"
#include "flow/progress_marks.hpp"
#include "flow/rooms.hpp"

namespace ts {

namespace {
void add_item(KindRegistry& kinds, const std::string& family, const std::string& item, const std::string& room) {
  const std::string base = family + "_btn_" + item;
  add_go_to_room_kind(kinds, "obj_" + base, "spr_" + base, room, std::nullopt,
                      [room](Instance& button) { mark_item_button(button, room); });
}
}  // namespace

void register_item_buttons(KindRegistry& kinds) {
  for (int n = 1; n <= 100; ++n) add_item(kinds, "numbers", std::to_string(n), number_room(n));
  for (char c = 'a'; c <= 'z'; ++c) add_item(kinds, "alphabet_caps", std::string(1, c), caps_room(c));
  for (char c = 'a'; c <= 'z'; ++c) add_item(kinds, "alphabet_small", std::string(1, c), small_room(c));
  for (std::string_view word : kWords) add_item(kinds, "spellings", std::string(word), word_room(word));
}

}  // namespace ts
