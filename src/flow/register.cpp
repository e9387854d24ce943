/*
 * Registers the flow's kinds in one call, the title's two directly and the others through one
 * function per family. The manifest goes only to the three functions that make a kind per section,
 * page or item.
 */
#include "flow/register.hpp"

#include <string>
#include <vector>

#include "engine/kind.hpp"
#include "flow/buttons.hpp"
#include "flow/goodbye.hpp"
#include "flow/progress_marks.hpp"
#include "flow/next_button.hpp"
#include "flow/title_timer.hpp"
#include "flow/wiggle_button.hpp"

namespace ts {

namespace {
// The title picture: drawn as its sprite, nothing more.
class TitlePicture final : public Instance {
 public:
  // The picture has no step or alarm code, so it has no change of its own to announce.
  long quiet_frames() const override { return kQuietForever; }
};
}  // namespace

void register_flow_kinds(KindRegistry& kinds, const Content& content) {
  kinds.add_class<TitleTimer>("obj_title_next_room", "");
  kinds.add_class<TitlePicture>("obj_title", "spr_title");
  register_section_buttons(kinds, content);
  register_page_tabs(kinds, content);
  register_item_buttons(kinds, content);
  register_home_button(kinds);
  register_word_step_buttons(kinds);
  register_close_button(kinds);
  register_next_button(kinds);
  register_refresh_button(kinds);
  register_progress_marks(kinds);
  register_goodbye(kinds);
  kinds.add_effect_sounds("every wiggle button", {kButtonSound});
  // NextButton picks one of these at random when it runs, so the whole list is declared.
  kinds.add_sounds(kNextButtonKind, {kPraiseSounds.begin(), kPraiseSounds.end()});
}

}  // namespace ts
