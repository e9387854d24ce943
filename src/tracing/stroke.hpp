// The stroke segment as the checkpoints see it: each checkpoint keeps its own
// copy of the previous pointer position, taken afresh when the left button is
// pressed, so a new stroke never joins the end of the last one and a
// checkpoint that appears mid-stroke counts only the stroke made after it.
#pragma once

#include <vector>

#include "engine/geometry.hpp"
#include "engine/pointer.hpp"

namespace ts::tracing {

struct StrokeFollower {
  double mouse_xprev = 0;
  double mouse_yprev = 0;

  void start(const Pointer& p) {
    mouse_xprev = p.x;
    mouse_yprev = p.y;
  }
  // This frame's samples, from the pointer back toward the previous position
  // (after refreshing that position in the frame of a press).
  std::vector<Vec2> samples(const Pointer& p) {
    if (p.pressed) start(p);
    return stroke_samples({mouse_xprev, mouse_yprev}, {p.x, p.y});
  }
};

}  // namespace ts::tracing
