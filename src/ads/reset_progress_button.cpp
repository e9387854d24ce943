/*
 * A press leads to the gate, and the gate to the clearing.
 */
#include "ads/reset_progress_button.hpp"

#include "ads/parental_gate.hpp"
#include "engine/kind.hpp"
#include "engine/world.hpp"
#include "flow/progress_marks.hpp"

namespace ts {

void ResetProgressButton::act() {
  guard_with_parental_gate(
      world(),
      [&w = world()] {
        // Cleared before the restart, so that the room does not start over with the old progress.
        w.reset_progress();
        w.restart_room();
      },
      /*always=*/true);
}

void register_reset_progress_button(KindRegistry& kinds) {
  kinds.add_class<ResetProgressButton>(kResetProgressKind, "spr_reset_progress_btn");
}

}  // namespace ts
