// obj_spell_buttons, the pop-in sequencer. Every instance of it and of the
// kinds that inherit from it (the letter tiles, the word tile) is a member;
// the members of a room grow from nothing to full size one after another.
// There is no controller: each member keeps its own place `v` in the
// sequence and looks only at how far the member at that place has grown, in
// the engine's instance order (World::count / World::find over this kind,
// which share one enumeration).
//
// How far a member has grown is its own variable, `grown`, which the member
// shows as both its scales. A tile that wiggles shows it times its wiggle
// (spelling/tile.hpp), so a press never makes a member look smaller to the
// sequence than it has grown: the sequence runs frame for frame as if no
// tile had been pressed.
#pragma once

#include "engine/instance.hpp"

namespace ts {

inline constexpr const char* kPopInKind = "obj_spell_buttons";

// Whether a tile's horizontal scale has passed its speaking threshold. The
// scale is the growth, a sum of steps of 0.015, times the wiggle's shape, a
// sum of steps of 0.01, which real arithmetic leaves a hair above or below
// the exact decimal; like the wiggle's bounds (flow/wiggle.hpp) it is
// decided as in exact decimal arithmetic, so a scale of exactly 0.5 has not
// passed 0.5.
bool passed_threshold(double scale, double threshold);

class PopIn : public Instance {
 public:
  // What one step of the sequence did.
  enum class Step {
    Stopped,   // `run` is 0
    Waited,    // the member at `v` is another one, still growing
    Grew,      // this member grew by `growth`
    Filled,    // this member was clamped to full size `s`
    Advanced,  // the member at `v` is full: `v` moved on by one
    Finished,  // the last member is full: `run` set to 0
  };

  void on_create() override;
  void on_step() override;

  double growth = 0.015;
  int run = 1;
  int v = 0;
  double s = 1;
  double grown = 0;  // how far the sequence has grown this member; full at `s`

  // What the latest step did (Stopped before the first).
  Step last_step() const { return last_step_; }

 private:
  Step advance();
  const Kind* members_ = nullptr;
  Step last_step_ = Step::Stopped;
};

}  // namespace ts
