/*
 * A reset and its undo meet only in the progress store: the undo button is created from what the
 * store says it can undo, not from a flag kept here.
 */
#include "parents/reset_progress_button.hpp"

#include "engine/kind.hpp"
#include "engine/world.hpp"

namespace ts {

namespace {

constexpr const char* kResetSound = "snd_parents_reset";
constexpr const char* kUndoSound = "snd_parents_undo";
// The undo button stands this far right of the reset button.
constexpr double kUndoOffset = 190;

void show_undo(Instance& reset) {
  World& w = reset.world();
  // The count keeps a second reset from stacking another undo button on the first.
  if (w.progress().can_undo_reset() && w.count(kUndoResetKind) == 0)
    w.create(kUndoResetKind, reset.x + kUndoOffset, reset.y);
}

}  // namespace

void ResetProgressButton::on_create() {
  WiggleButton::on_create();
  show_undo(*this);
}

void ResetProgressButton::act() {
  // The reset comes before show_undo, which asks the store whether there is something to undo.
  world().reset_progress();
  world().audio().play(kResetSound, 1);
  show_undo(*this);
}

void UndoResetButton::act() {
  if (world().undo_reset_progress()) world().audio().play(kUndoSound, 1);
  // The button goes whether or not the undo succeeded; only a success is heard.
  destroy();
}

void register_reset_progress_buttons(KindRegistry& kinds) {
  kinds.add_class<ResetProgressButton>(kResetProgressKind, "spr_reset_progress_btn");
  kinds.add_class<UndoResetButton>(kUndoResetKind, "spr_parents_undo");
  kinds.add_sounds(kResetProgressKind, {kResetSound});
  kinds.add_sounds(kUndoResetKind, {kUndoSound});
}

}  // namespace ts
