#include "tracing/hint.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/world.hpp"
#include "tracing/kinds.hpp"
#include "tracing/star.hpp"
#include "tracing/step_check.hpp"
#include "tracing/tracer.hpp"

namespace ts::tracing {

namespace {

Vec2 point_along(const std::vector<Vec2>& path, const std::vector<double>& along, double d) {
  if (d <= 0 || path.size() == 1) return path.front();
  for (size_t i = 1; i < path.size(); ++i) {
    if (d <= along[i]) {
      const double span = along[i] - along[i - 1];
      const double t = span > 0 ? (d - along[i - 1]) / span : 1;
      return {path[i - 1].x + (path[i].x - path[i - 1].x) * t, path[i - 1].y + (path[i].y - path[i - 1].y) * t};
    }
  }
  return path.back();
}

std::vector<double> distances_along(const std::vector<Vec2>& path) {
  std::vector<double> along(path.size(), 0.0);
  for (size_t i = 1; i < path.size(); ++i)
    along[i] = along[i - 1] + point_distance(path[i - 1].x, path[i - 1].y, path[i].x, path[i].y);
  return along;
}

}  // namespace

void Hint::on_create() {
  depth = kHintDepth;
  visible = false;
  // The paths are the layout's: they move with the room's instances.
  strokes_ = strokes_here(paths_, world());
}

void Hint::on_step() {
  World& w = world();
  const Pointer& p = w.pointer();
  if (p.held) {
    idle_ = 0;
    if (canvas_sides(w).on_canvas(p.x)) hide();  // the child touches the canvas
  } else {
    ++idle_;
  }
  if (w.global(std::string(kTraced)) != 0) {
    hide();
    return;
  }
  if (!visible) {
    if (!p.held && idle_ >= kHintPause * w.room_speed()) show();
    return;
  }
  at_ += kHintSpeed;
  // After a short wait at the end it starts again, over what is left by then.
  if (at_ > along_.back() + kHintSpeed * kHintLinger) {
    show();
  } else {
    place();
  }
}

void Hint::show() {
  part_ = next_part();
  if (part_.empty()) {
    hide();
    return;
  }
  along_ = distances_along(part_);
  at_ = 0;
  visible = true;
  place();
}

void Hint::show_stroke(int index) {
  stroke_ = index;
  if (index >= 0) show();
}

void Hint::hide() {
  visible = false;
  part_.clear();
  along_.clear();
  at_ = 0;
}

void Hint::place() {
  const Vec2 at = point_along(part_, along_, at_);
  x = at.x;
  y = at.y;
}

// The dots, and the stars still waiting to be hit.
std::vector<Vec2> Hint::checkpoints_left() const {
  std::vector<Vec2> out;
  const Kind& dot = dot_.get(world());
  for (const Instance* i : world().instances()) {
    const auto* star = dynamic_cast<const Star*>(i);
    if (i->is_a(dot) || (star && star->state == 0)) out.push_back({i->x, i->y});
  }
  return out;
}

// The first stroke, in writing order, on which a checkpoint is left: from a
// little before the first such checkpoint along it (its start, when none of
// it is traced yet) to its end. A stroke asked for is shown whole.
std::vector<Vec2> Hint::next_part() const {
  if (strokes_.empty()) return {};
  if (stroke_ >= 0) return static_cast<size_t>(stroke_) < strokes_.size() ? strokes_[static_cast<size_t>(stroke_)] : StrokePath{};
  const std::vector<Vec2> left = checkpoints_left();
  if (left.empty()) return {};
  const auto on = [&](Vec2 q) {
    return std::any_of(left.begin(), left.end(),
                       [&](Vec2 c) { return point_distance(c.x, c.y, q.x, q.y) <= kHintOnPath; });
  };
  for (const StrokePath& stroke : strokes_) {
    const auto first = std::find_if(stroke.begin(), stroke.end(), on);
    if (first == stroke.end()) continue;
    if (stroke.size() == 1) return stroke;
    const std::vector<double> along = distances_along(stroke);
    const double from = std::max(0.0, along[static_cast<size_t>(first - stroke.begin())] - kHintLeadIn);
    std::vector<Vec2> part{point_along(stroke, along, from)};
    for (size_t i = 0; i < stroke.size(); ++i)
      if (along[i] > from) part.push_back(stroke[i]);
    return part;
  }
  return {};
}

void Hint::on_draw() {
  if (!sprite || part_.empty()) return;
  Graphics& g = world().graphics();
  // A fading trail behind the ball shows which way it goes.
  for (int k = 4; k >= 1; --k) {
    const double d = at_ - 18.0 * k;
    if (d < 0) continue;
    const Vec2 p = point_along(part_, along_, d);
    const double s = 0.9 - 0.1 * k;
    g.draw_sprite(*sprite, 0, p.x, p.y, s, s, 0, kWhite, 0.5 * (1 - k / 5.0));
  }
  const double pulse = 1 + 0.08 * std::sin(static_cast<double>(world().frame()) * 0.2);
  g.draw_sprite(*sprite, 0, x, y, pulse, pulse, 0, kWhite, 1);
}

}  // namespace ts::tracing
