#include "parents/register.hpp"

#include "engine/kind.hpp"
#include "parents/choices.hpp"
#include "parents/parents_button.hpp"
#include "parents/progress_board.hpp"
#include "parents/reset_progress_button.hpp"

namespace ts {

namespace {
// A row's picture beside its choices (its sprite is given by the layout):
// drawn as its sprite, nothing more.
class RowPicture final : public Instance {
 public:
  void on_create() override { image_speed = 0; }
  long quiet_frames() const override { return kQuietForever; }
};
}  // namespace

void register_parents_kinds(KindRegistry& kinds, const Content& content) {
  kinds.add_class<ParentsButton>(kParentsButtonKind, "spr_parents_btn");
  kinds.add_class<RowPicture>("obj_parents_row", "");
  register_setting_choices(kinds);
  register_progress_board(kinds, content);
  register_reset_progress_buttons(kinds);
}

}  // namespace ts
