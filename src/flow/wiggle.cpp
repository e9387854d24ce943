/*
 * Moves a button's two scales frame by frame through tall, rest, wide and rest, until the cycles
 * are used up and both scales are 1. tap() sets `wiggle`, without which step() does nothing, and
 * the final return clears it.
 */
#include "flow/wiggle.hpp"

namespace ts {

namespace {
// a is below b, deciding near-equal values as equal.
bool below(double a, double b) { return a < b - kScaleTolerance; }
}  // namespace

Wiggle Wiggle::one_shot() { return Wiggle{}; }

Wiggle Wiggle::counted(bool wiggling) {
  Wiggle w;
  w.form = Form::Counted;
  w.wiggles = 2;
  w.wiggle = wiggling ? 1 : 0;
  w.wiggled = 0;
  w.stop_wiggle = 1;
  return w;
}

double return_step(double scale, double spd) {
  // With spd 0.01, 1.03 goes to 1.02, but 1.01 goes to exactly 1.0. Landing exactly on 1 is what
  // lets step() compare the scales with ==.
  if (scale > 1) return below(1, scale - spd) ? scale - spd : 1.0;
  if (scale < 1) return below(scale + spd, 1) ? scale + spd : 1.0;
  return scale;
}

bool Wiggle::step(double& xscale, double& yscale) {
  if (wiggle != 1) return false;
  if (!running) {
    running = true;
    from_rest = xscale == 1 && yscale == 1;
  }
  // A one-shot wiggle counts `wiggles` down to 0; a counted one counts `wiggled` up to `wiggles`.
  const bool cycles_remain =
      form == Form::OneShot ? wiggles > 0 : (stop_wiggle == 1 && wiggled < wiggles);
  if (!cycles_remain) {
    xscale = return_step(xscale, spd);
    yscale = return_step(yscale, spd);
    if (xscale == 1 && yscale == 1) {
      wiggle = 0;
      running = false;
      return form == Form::OneShot;
    }
    return false;
  }
  if (dir == 'y') {
    if (below(yscale + spd, 1 + range)) {
      yscale += spd;
      xscale -= spd;
    } else {
      yscale = 1 + range;
      dir = 'n';
      dir_next = 'x';
    }
  } else if (dir == 'n') {
    xscale = return_step(xscale, spd);
    yscale = return_step(yscale, spd);
    if (xscale == 1 && yscale == 1) dir = dir_next;
  } else if (dir == 'x') {
    if (below(xscale + spd, 1 + range)) {
      xscale += spd;
      yscale -= spd;
    } else {
      xscale = 1 + range;
      if (form == Form::OneShot) {
        --wiggles;
      } else if (stop_wiggle == 1) {
        ++wiggled;
      }
      dir = 'n';
      dir_next = 'y';
    }
  }
  return false;
}

std::optional<ScaleBounds> Wiggle::bounds() const {
  if (wiggle != 1 || !running || !from_rest) return std::nullopt;
  // The shrinking scale stands still in the step that clamps the other, so it stops one spd short
  // of 1 - range: 0.96 for 0.01 and 0.05.
  return ScaleBounds{1 + spd - range - kScaleTolerance, 1 + range + kScaleTolerance};
}

bool Wiggle::tap() {
  if (form == Form::OneShot) {
    wiggle = 1;
    return true;
  }
  if (wiggle != 0) return false;
  wiggle = 1;
  wiggled = 0;
  return true;
}

}  // namespace ts
