#include "tracing/dot.hpp"

#include <algorithm>
#include <optional>

#include "engine/world.hpp"
#include "tracing/step_check.hpp"

namespace ts::tracing {

void Dot::on_create() {
  // Where the child writes there is nothing to trace.
  if (!checkpoints_here(world())) {
    destroy();
    return;
  }
  depth = kDotDepth;
  visible = false;
  stroke_.start(world().pointer());
}

void Dot::on_step() {
  const Pointer& p = world().pointer();
  if (p.held && reachable(p)) {
    for (const Vec2& s : stroke_.samples(p, world().room_width(), world().room_height())) {
      if (hit(s.x, s.y)) {
        destroy();
        break;  // a second hit on a removed dot would change nothing
      }
    }
  }
  stroke_.start(p);
}

bool Dot::reachable(const Pointer& p) {
  // Every sample lies on the segment from the previous position to the
  // pointer: a dot that the segment's box, a pixel wider against rounding,
  // misses has none over it. A room's hundred checkpoints are so passed over
  // without walking the segment for each.
  if (p.pressed) stroke_.start(p);
  const std::optional<Box> box = bbox();
  if (!box) return false;
  const double x0 = std::min(stroke_.mouse_xprev, p.x) - 1, x1 = std::max(stroke_.mouse_xprev, p.x) + 1;
  const double y0 = std::min(stroke_.mouse_yprev, p.y) - 1, y1 = std::max(stroke_.mouse_yprev, p.y) + 1;
  return box->right >= x0 && box->left <= x1 && box->bottom >= y0 && box->top <= y1;
}

}  // namespace ts::tracing
