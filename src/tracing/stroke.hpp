// The stroke segment as the checkpoints see it: each checkpoint keeps its own
// copy of the previous pointer position, taken afresh when the left button is
// pressed, so a new stroke never joins the end of the last one and a
// checkpoint that appears mid-stroke counts only the stroke made after it.
#pragma once

#include <vector>

#include "engine/geometry.hpp"
#include "engine/pointer.hpp"
#include "engine/sprite.hpp"

namespace ts::tracing {

// How far outside the room a sample still counts: a brush circle (radius 50)
// centred farther out paints nothing in the room, and no checkpoint lies
// out there.
inline constexpr double kStrokeMargin = 50;

// The stroke segment's samples in the room and its margin: the part of a
// jump far beyond the room is never walked.
inline std::vector<Vec2> room_stroke_samples(Vec2 from, Vec2 to, int room_width, int room_height) {
  return stroke_samples(from, to,
                        Box{-kStrokeMargin, -kStrokeMargin, room_width + kStrokeMargin, room_height + kStrokeMargin});
}

struct StrokeFollower {
  double mouse_xprev = 0;
  double mouse_yprev = 0;

  void start(const Pointer& p) {
    mouse_xprev = p.x;
    mouse_yprev = p.y;
  }
  // This frame's samples, from the pointer back toward the previous position
  // (after refreshing that position in the frame of a press).
  std::vector<Vec2> samples(const Pointer& p, int room_width, int room_height) {
    if (p.pressed) start(p);
    return room_stroke_samples({mouse_xprev, mouse_yprev}, {p.x, p.y}, room_width, room_height);
  }
};

}  // namespace ts::tracing
