#include "tracing/dot.hpp"

#include "engine/world.hpp"

namespace ts::tracing {

void Dot::on_create() {
  depth = kDotDepth;
  visible = false;
  stroke_.start(world().pointer());
}

void Dot::on_step() {
  const Pointer& p = world().pointer();
  if (p.held) {
    for (const Vec2& s : stroke_.samples(p, world().room_width(), world().room_height())) {
      if (hit(s.x, s.y)) {
        destroy();
        break;  // a second hit on a removed dot would change nothing
      }
    }
  }
  stroke_.start(p);
}

}  // namespace ts::tracing
