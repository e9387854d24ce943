// obj_close_btn, on rm_menu: ends the app in the step that ends its wiggle.
#include "engine/kind.hpp"
#include "engine/world.hpp"
#include "flow/buttons.hpp"
#include "flow/wiggle_button.hpp"

namespace ts {

namespace {
class CloseButton final : public WiggleButton {
 protected:
  void act() override { world().end_game(); }
};
}  // namespace

void register_close_button(KindRegistry& kinds) { kinds.add_class<CloseButton>("obj_close_btn", "spr_close_btn"); }

}  // namespace ts
