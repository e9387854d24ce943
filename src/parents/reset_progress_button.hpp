// obj_reset_progress_btn: the parents' corner's reset of the child's
// progress, a one-shot wiggle button (a star in a turning arrow). When its
// wiggle ends every item's progress is forgotten (the store keeps what it
// forgot), it says so, and the undo button (obj_parents_undo_btn, a curved
// arrow) comes up beside it; a tap on that puts the progress back, and it
// goes. The undo button is there whenever the store can undo, also when the
// corner is opened again later. The corner is behind the parental gate, so
// the reset asks nothing more.
#pragma once

#include "flow/wiggle_button.hpp"

namespace ts {

class KindRegistry;

inline constexpr const char* kResetProgressKind = "obj_reset_progress_btn";
inline constexpr const char* kUndoResetKind = "obj_parents_undo_btn";

class ResetProgressButton final : public WiggleButton {
 public:
  void on_create() override;

 protected:
  void act() override;
};

class UndoResetButton final : public WiggleButton {
 protected:
  void act() override;
};

void register_reset_progress_buttons(KindRegistry& kinds);

}  // namespace ts
