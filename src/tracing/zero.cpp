#include "tracing/zero.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/world.hpp"
#include "tracing/kinds.hpp"
#include "tracing/step_check.hpp"

namespace ts::tracing {

void Zero::on_create() {
  image_speed = 0;
  World& w = world();
  strokes_ = strokes_here(paths_, w);
  // Without strokes there is nothing to write by: the room is traced.
  step_ = strokes_.empty() ? Step::Trace : step_here(w);
  const int written = w.kept<GuidedWritings>().taken[w.room_name()];
  guide_alpha_ = std::max(kGuideFaintest, kGuideAlpha * std::pow(kGuideFading, written));
}

void Zero::on_step() {
  const double traced = world().global(std::string(kTraced));
  image_index = step_ == Step::Trace || traced != 0 ? traced : kGuideFrame;
}

void Zero::on_draw() {
  if (step_ == Step::Trace || image_index != kGuideFrame) {
    draw_self();
    return;
  }
  if (step_ == Step::Guided && sprite && sprite->frames > kGuideFrame)
    world().graphics().draw_sprite(*sprite, kGuideFrame, x, y, xscale, yscale, angle, kWhite, guide_alpha_);
  draw_marks(step_ == Step::Guided);
}

// The start mark of the first stroke (of every stroke, with `every_stroke`),
// and with every stroke an arrowhead a little way along the first one,
// turned along its way.
void Zero::draw_marks(bool every_stroke) {
  if (strokes_.empty()) return;
  World& w = world();
  Graphics& g = w.graphics();
  if (const SpriteInfo* mark = start_mark_.find(w)) {
    for (size_t i = 0; i < (every_stroke ? strokes_.size() : 1); ++i) {
      const Vec2 start = strokes_[i].front();
      g.draw_sprite(*mark, 0, start.x, start.y, 1, 1, 0, kWhite, 1);
    }
  }
  const StrokePath& first = strokes_.front();
  const SpriteInfo* arrow = start_arrow_.find(w);
  if (!every_stroke || !arrow || first.size() < 2) return;
  double along = 0;
  for (size_t i = 1; i < first.size(); ++i) {
    const Vec2 a = first[i - 1], b = first[i];
    const double step = std::hypot(b.x - a.x, b.y - a.y);
    if (along + step < kArrowAlong && i + 1 < first.size()) {
      along += step;
      continue;
    }
    const double t = step > 0 ? std::clamp((kArrowAlong - along) / step, 0.0, 1.0) : 0;
    // Degrees counterclockwise, y growing downward.
    const double heading = std::atan2(-(b.y - a.y), b.x - a.x) * 180 / std::numbers::pi;
    g.draw_sprite(*arrow, 0, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, 1, 1, heading, kWhite, 1);
    return;
  }
}

}  // namespace ts::tracing
