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
 public:
  void on_step() override;
  void on_left_press() override;
  void on_left_release() override;

 protected:
  void act() override;

 private:
  bool gate_open() const;
  int gate_id_ = 0;
  bool press_in_gate_ = false;  // the current press began on this button's open gate
};

void register_reset_progress_button(KindRegistry& kinds);

}  // namespace ts
