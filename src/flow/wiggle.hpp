// The squash-and-stretch tap feedback, in its one-shot and counted forms, as
// one state machine over an element's two scales. Button kinds, the Next and
// Refresh buttons and the letter tiles all run this same code.
//
// Bounds are decided with one tolerance, kScaleTolerance, far below `spd`:
// a sum that differs from a bound by less than it counts as equal, so
// 1.04 + 0.01 is not below 1.05 and each phase ends with its clamp.
#pragma once

#include <optional>
#include <string>

#include "engine/probe.hpp"

namespace ts {

inline constexpr double kScaleTolerance = 1e-9;

struct Wiggle {
  enum class Form { OneShot, Counted };

  Form form = Form::OneShot;
  int wiggle = 0;         // 1 while a wiggle runs
  int wiggles = 1;        // one-shot: cycles still to run; counted: cycles per wiggle
  int wiggled = 0;        // counted: cycles done in the current wiggle
  int stop_wiggle = 0;    // counted: 1, stop after `wiggles` cycles
  double spd = 0.01;
  double range = 0.05;
  // The phases, one letter each: 'y' stretch tall, 'n' return to rest, 'x'
  // stretch wide. (A char, not a std::string: GCC 12 warns falsely about
  // assigning short literals to strings in optimised builds.)
  char dir = 'y';
  char dir_next = 0;  // the phase after the current 'n'; unset before the first 'y' ends

  // Creation values of the ordinary buttons.
  static Wiggle one_shot();
  // Creation values of Next, Refresh (wiggling = true) and the letter tiles (false).
  static Wiggle counted(bool wiggling);

  // One frame of the wiggle on the two scales. Returns true in the step in
  // which a one-shot wiggle ends (the step that runs the button's action).
  bool step(double& xscale, double& yscale);

  // A tap. One-shot: always starts (or keeps) the wiggle and returns true.
  // Counted: accepted only at rest (returns true, wiggled back to 0); ignored
  // while a wiggle runs (returns false). The caller plays the tap sound and
  // arms any action timer when it returns true.
  bool tap();

  // The bounds the scales keep while a wiggle that began at rest (both scales
  // exactly 1 at its first step) runs: 1 + spd - range to 1 + range. Nothing
  // at rest or for a wiggle that began from another shape.
  std::optional<ScaleBounds> bounds() const;

  bool running = false;    // a wiggle has taken its first step and not ended
  bool from_rest = false;  // that first step found both scales at 1
};

// The return step on one scale: toward 1 by `spd`, or exactly 1 when the
// next move would reach or pass it.
double return_step(double scale, double spd);

}  // namespace ts
