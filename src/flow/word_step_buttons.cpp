// The word step buttons of the spelling rooms: the following or the
// preceding room of the room order, with no wrap. The layouts put no
// previous button in the first word room (its preceding room is the last
// small-letter room) and no next button in rm_spellings_3_words_van, the
// last room of the order; the next button of rm_spellings_3_words_van_obj
// leads to rm_spellings_3_words_van.
#include <memory>

#include "engine/kind.hpp"
#include "engine/world.hpp"
#include "flow/buttons.hpp"
#include "flow/wiggle_button.hpp"

namespace ts {

namespace {
class WordStepButton final : public WiggleButton {
 public:
  explicit WordStepButton(bool forward) : forward_(forward) {}

 protected:
  void act() override {
    if (forward_)
      world().goto_next_room();
    else
      world().goto_previous_room();
  }

 private:
  bool forward_;
};
}  // namespace

void register_word_step_buttons(KindRegistry& kinds) {
  kinds.add_class<WordStepButton>("obj_spelling_obj_next_button", "spr_spelling_obj_next_button", true);
  kinds.add_class<WordStepButton>("obj_spelling_obj_previous_button", "spr_spelling_obj_previous_button", false);
}

}  // namespace ts
