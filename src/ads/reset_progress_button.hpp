// obj_reset_progress_btn: the parents' way to clear the child's progress, on
// rm_menu while anything is done (the section buttons put it there). A
// one-shot wiggle button whose action opens the parental gate over it; only
// once the gate is passed are the stars and rings cleared (the file too)
// and the menu starts over without them. The gate is always asked for here,
// whatever the build's setting for the store buttons: a child tapping about
// must not wipe out their stars.
#pragma once

#include "flow/wiggle_button.hpp"

namespace ts {

class KindRegistry;

class ResetProgressButton final : public WiggleButton {
 protected:
  void act() override;
};

void register_reset_progress_button(KindRegistry& kinds);

}  // namespace ts
