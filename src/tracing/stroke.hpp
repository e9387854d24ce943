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

// The finger brush's radius in room pixels.
inline constexpr double kBrushSize = 50;

// The stroke segment's samples in the room and a brush radius around it: a
// brush circle centred farther out paints nothing in the room, and no
// checkpoint lies out there, so the part of a jump far beyond the room is
// never walked.
inline std::vector<Vec2> room_stroke_samples(Vec2 from, Vec2 to, int room_width, int room_height) {
  return stroke_samples(from, to, Box{-kBrushSize, -kBrushSize, room_width + kBrushSize, room_height + kBrushSize});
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
