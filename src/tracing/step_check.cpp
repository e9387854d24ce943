/*
 * Decides which step a room is in, lays its checkpoints again and records what the finger draws
 * until it can be judged. start() fixes the glyph and the step; follow() then turns each frame's
 * pointer into paths and counts idle frames once the finger is up. ready_to_judge() reads those
 * counts, judge() compares the strokes, and not_yet() drops the paths and starts a fade that
 * follow() counts down and the canvas reads through ink_alpha() and take_clear().
 */
#include "tracing/step_check.hpp"

#include <algorithm>
#include <cmath>

#include "engine/world.hpp"
#include "tracing/chains.hpp"
#include "tracing/kinds.hpp"

namespace ts::tracing {

std::vector<StrokePath> strokes_here(const StrokePaths* paths, const World& world) {
  const std::vector<StrokePath>* strokes = paths ? paths->find(world.room_name()) : nullptr;
  if (!strokes) return {};
  // A copy, so moving the points leaves the shared strokes as they were.
  std::vector<StrokePath> out = *strokes;
  for (StrokePath& stroke : out)
    for (Vec2& q : stroke) q.x += world.layout_shift();
  return out;
}

Step step_here(const World& world) {
  return world.room().item && world.settings().writing ? world.step() : Step::Trace;
}

void lay_checkpoints_again(World& world) {
  const auto counted = [](const std::string& kind) {
    return std::find(kCounted.begin(), kCounted.end(), kind) != kCounted.end();
  };
  const auto placeholder = [](const std::string& kind) {
    return std::any_of(kPlaceholders.begin(), kPlaceholders.end(),
                       [&](const PlaceholderRow& row) { return row.placeholder == kind; });
  };
  const Layout layout = world.room().layout;
  // Gathered first because laying raises the count: of two placements of one absent kind, a check
  // made while laying would skip the second.
  std::vector<const Kind*> left;  // placeholder kinds with instances before any is laid again
  for (const Placement& p : layout)
    if (const Kind* kind = world.kinds().find(p.kind); kind && placeholder(p.kind) && world.count(*kind) > 0)
      left.push_back(kind);
  for (const Placement& p : layout) {
    const Kind* kind = world.kinds().find(p.kind);
    if (!kind || !(counted(p.kind) || placeholder(p.kind))) continue;
    if (std::find(left.begin(), left.end(), kind) != left.end()) continue;
    world.create(*kind, p.x + world.layout_shift(), p.y, p.depth, &p);
  }
}

std::optional<Step> step_before(Step step) {
  if (step == Step::Free) return Step::Guided;
  if (step == Step::Guided) return Step::Trace;
  return std::nullopt;
}

std::optional<Step> step_after(Step step) {
  if (step == Step::Trace) return Step::Guided;
  if (step == Step::Guided) return Step::Free;
  return std::nullopt;
}

void StepCheck::start(const World& world, std::vector<StrokePath> glyph) {
  glyph_ = std::move(glyph);
  // A room without strokes has nothing to judge a writing by: it is traced.
  step_ = glyph_.empty() ? Step::Trace : step_here(world);
  glyph_has_dots_ = std::any_of(glyph_.begin(), glyph_.end(), [](const StrokePath& s) { return s.size() == 1; });
}

namespace {
// Measured from the first point, not along the path, so a long tremble within 24 pixels is still a
// tap. An empty path, begun once kMostPoints is reached, counts as one too.
bool is_tap(const StrokePath& path) {
  return std::all_of(path.begin(), path.end(), [&](const Vec2& p) {
    return std::hypot(p.x - path.front().x, p.y - path.front().y) <= kTapReach;
  });
}
}  // namespace

std::vector<StrokePath> StepCheck::written() const {
  if (glyph_has_dots_) return paths_;
  std::vector<StrokePath> out;
  for (const StrokePath& path : paths_)
    if (!is_tap(path)) out.push_back(path);
  return out;
}

void StepCheck::follow(const Pointer& p, bool on_canvas) {
  if (fade_ > 0 && --fade_ == 0) clear_ = true;
  if (!p.held) {
    in_path_ = false;
    ++idle_;
    return;
  }
  idle_ = 0;
  if (p.pressed && fade_ > 0) {
    // The child writes again before the old ink has gone: it goes now.
    fade_ = 0;
    clear_ = true;
  }
  if (p.pressed) in_path_ = false;
  if (!on_canvas) {
    // Over the palette nothing is painted: a path that goes there ends.
    in_path_ = false;
    return;
  }
  // A path begins only on the canvas, so a finger that crosses the palette and returns without
  // lifting makes two.
  if (!in_path_) {
    paths_.emplace_back();
    in_path_ = true;
  }
  StrokePath& path = paths_.back();
  const Vec2 at{p.x, p.y};
  // A finger held still adds nothing new; the points kept are bounded.
  if ((path.empty() || path.back().x != at.x || path.back().y != at.y) && points_ < kMostPoints) {
    path.push_back(at);
    ++points_;
  }
}

bool StepCheck::keeps_to_road() const { return glyph_.empty() || tracing::keeps_to_road(glyph_, paths_); }

// At 60 frames a second and a glyph of two strokes, two written strokes are judged after 60 idle
// frames, one after 180. Taps alone are never judged where the glyph has no dot.
bool StepCheck::ready_to_judge(int room_speed) const {
  if (!writing() || paths_.empty() || in_path_) return false;
  const long pause = std::lround(kJudgePause * room_speed);
  // Nothing is judged within a second of the finger coming up: the child may be between strokes.
  if (idle_ < pause) return false;
  const size_t strokes = written().size();
  if (strokes == 0) return false;
  return strokes >= glyph_.size() || idle_ >= std::lround(kShortJudgePause * room_speed);
}

Judgement StepCheck::judge(const JudgeRules& rules) {
  Judgement j = judge_writing(glyph_, written(), rules);
  j.score = std::clamp(j.score, 0.0, 1.0);
  misses_ = j.accepted ? 0 : misses_ + 1;
  return j;
}

void StepCheck::not_yet(int room_speed) {
  // With no paths left, ready_to_judge() stays false until the child writes again, though idle_
  // runs on.
  paths_.clear();
  points_ = 0;
  in_path_ = false;
  fade_length_ = std::max(1, static_cast<int>(std::lround(kInkFade * room_speed)));
  fade_ = fade_length_;
}

// With a fade of 30 frames this runs from 30/31 down to 1/31; the extra 1 keeps even the first
// frame below full. At fade_ 0 it is 1 again, just as clear_ is set.
double StepCheck::ink_alpha() const { return fade_ > 0 ? static_cast<double>(fade_) / (fade_length_ + 1) : 1.0; }

bool StepCheck::take_clear() {
  const bool clear = clear_;
  clear_ = false;
  return clear;
}

}  // namespace ts::tracing
