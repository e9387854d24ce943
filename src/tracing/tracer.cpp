#include "tracing/tracer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/geometry.hpp"
#include "engine/world.hpp"
#include "flow/items.hpp"
#include "tracing/hint.hpp"
#include "tracing/kinds.hpp"
#include "tracing/particle_effects.hpp"
#include "tracing/stroke.hpp"

namespace ts::tracing {

namespace {
// A fraction of the room speed as a timer: the nearest whole number of frames, at least one.
int frames_of(double speed_fraction) { return std::max(1, static_cast<int>(std::lround(speed_fraction))); }
}  // namespace

CanvasSides canvas_sides(int width, const Settings& settings) {
  CanvasSides s;
  s.left = settings.palette_left;
  s.sidebar_left = s.left ? 0 : width - kSpace;
  s.canvas_left = s.left ? kSpace : 0;
  s.canvas_width = width - kSpace;
  return s;
}

CanvasSides canvas_sides(const World& world) { return canvas_sides(world.room_width(), world.settings()); }

void Tracer::on_create() {
  depth = kTracerDepth;
  World& w = world();
  sides_ = canvas_sides(w.room_width(), w.settings());
  brushcolor = kBrushColors[0];
  mouse_xprev = w.pointer().x;
  mouse_yprev = w.pointer().y;
  w.set_global(std::string(kTraced), 0);
  next = Burst::Middle;
  check_.start(w, strokes_here(paths_, w));
}

void Tracer::on_step() {
  palette_tap();
  palette_drag();
  check_.follow(world().pointer(), sides_.on_canvas(world().pointer().x));
  expect_finished_glyph();
  completion_test();
}

// Once three quarters of what there is to trace is traced, the glyph's
// finished picture (the second image of each of its pieces) is decoded on a
// thread while the child finishes: the frame the trace completes in, which
// also starts the confetti, no longer decodes a 2 MB picture itself.
void Tracer::expect_finished_glyph() {
  World& w = world();
  if (finished_glyph_expected_ || w.frame() % 8 != 0 || w.global(std::string(kTraced)) != 0) return;
  if (check_.writing()) {
    // A writing may be judged once it has as many strokes as the glyph.
    if (check_.written().size() < check_.glyph()->size()) return;
  } else {
    int left = 0;
    for (const NamedKind& kind : counted_) left += w.count(kind.get(w));
    most_to_trace_ = std::max(most_to_trace_, left);
    if (most_to_trace_ == 0 || left * 4 > most_to_trace_) return;
  }
  finished_glyph_expected_ = true;
  std::vector<SpriteFrame> images;
  if (const Kind* zero = zero_.find(w))
    for (const Instance* piece : w.instances_of(*zero))
      if (piece->sprite && piece->sprite->frames > 1) images.push_back({piece->sprite, 1});
  if (!images.empty()) w.graphics().expect_sprites(images);
}

// A release strictly inside the sidebar's inner edge, less than
// kSwatchTapTolerance above or below the y at which the current (or last)
// palette drag began, chooses a slot. A finger never lifts at exactly the y it
// pressed at (touch gives fractional room coordinates and small hands
// tremble), so a move that small is still a tap; a longer one is a scroll.
// The slot chosen is the one that was under the finger where this press
// reached the sidebar: the swatches follow the finger, but not past the
// scroll limits, and there a wobble would otherwise land on the neighbour.
// A release whose press never reached the sidebar chooses the slot under it.
void Tracer::palette_tap() {
  const World& w = world();
  const Pointer& p = w.pointer();
  const double left = sides_.sidebar_left;
  if (!p.released || !sides_.in_sidebar(p.x) || !(std::abs(p.y - mouse_start) < kSwatchTapTolerance)) return;
  const bool dragged = mouse_set == 1;
  const double y = dragged ? mouse_start : p.y;
  const double at = dragged ? scroll_start : scroll;
  for (int f = 0; f < kPaletteSize; ++f) {
    if (point_in_rectangle(p.x, y, left, kSpace * f + at, left + kSpace, kSpace * (f + 1) - 1 + at)) {
      brushcolor = kBrushColors[static_cast<size_t>(f)];
      return;
    }
  }
}

// While the button is held over the sidebar (edges included) the swatches
// follow the finger from where the drag began; off the sidebar they stay.
void Tracer::palette_drag() {
  const World& w = world();
  const Pointer& p = w.pointer();
  const int height = w.room_height();
  if (!p.held) {
    mouse_set = 0;
    return;
  }
  if (!point_in_rectangle(p.x, p.y, sides_.sidebar_left, 0, sides_.sidebar_left + kSpace, height)) return;
  if (mouse_set == 0) {
    mouse_start = p.y;
    scroll_start = scroll;
    mouse_set = 1;
  }
  if (height < kPaletteHeight) scroll = std::clamp(scroll_start + p.y - mouse_start, double(height - kPaletteHeight), 0.0);
}

// The trace step completes once no checkpoint is left, the finger is up and
// the paint kept to the road; a written step once the judge takes what the
// child wrote. Either way the celebration follows frame for frame the same.
void Tracer::completion_test() {
  World& w = world();
  if (w.pointer().held || w.global(std::string(kTraced)) != 0 || alarm[2] > 0) return;
  if (check_.writing()) {
    if (!check_.ready_to_judge(w.room_speed())) return;
    const Judgement j = check_.judge({w.settings().writing_direction, w.settings().writing_order});
    w.writing_judged(w.room_name(), check_.step(), j.accepted, j.score);
    if (!j.accepted) {
      not_yet(j.hint_stroke);
      return;
    }
    if (check_.step() == Step::Guided) ++w.kept<GuidedWritings>().taken[w.room_name()];
  } else {
    for (const NamedKind& kind : counted_)
      if (w.count(kind.get(w)) > 0) return;
    if (!check_.keeps_to_road()) {
      not_yet(-1);
      return;
    }
  }
  w.set_global(std::string(kTraced), 1);
  alarm[0] = 1;
}

// No cross and no buzzer: a soft sound, the ink fades, and the hint travels
// the stroke to mend. A trace gets its checkpoints back, so it can always be
// finished; the third writing in a row not taken goes back a step, where the
// road is shown again.
void Tracer::not_yet(int hint_stroke) {
  World& w = world();
  w.audio().play(std::string(kNotYet), 1);
  check_.not_yet(w.room_speed());
  auto* hint = static_cast<Hint*>(w.find(hint_.get(w), 0));
  if (!check_.writing()) {
    lay_checkpoints_again(w);
    if (hint) hint->show_now();
  } else if (check_.misses() >= kMissesBeforeStepBack) {
    alarm[2] = frames_of(kStepBackDelay * w.room_speed());
  } else if (hint) {
    hint->show_stroke(hint_stroke);
  }
}

void Tracer::step_back() {
  World& w = world();
  if (const std::optional<Step> before = step_before(check_.step())) w.set_step(*before);
  w.restart_room();
}

void Tracer::on_alarm(int index) {
  if (index == 0) confetti_burst();
  if (index == 1) bring_up_buttons();
  if (index == 2) step_back();
}

void Tracer::confetti_burst() {
  World& w = world();
  const double width = w.room_width();
  const double height = w.room_height();
  const double r = w.room_speed();
  double x = width / 2;
  w.audio().play(std::string(kBurstPop), 0);
  if (next == Burst::Middle) {
    alarm[0] = frames_of(r / 4);
    next = Burst::Right;
  } else if (next == Burst::Right) {
    x = 3 * width / 4;
    alarm[0] = frames_of(r / 4);
    next = Burst::Left;
  } else {
    x = width / 4;
    w.audio().play(std::string(kCheer), 0);
    alarm[1] = frames_of(r / 2);
  }
  const ParticleHandles h = ParticleHandles::of(w);
  ParticleWorld& layer = w.particles();
  layer.set_region(h.sys, h.confetti_emitter, x, x, height, height + 5, RegionShape::Line, Distribution::Linear);
  if (ParticleType* confetti = layer.type(h.confetti)) confetti->direction = {75, 105, 0, 5};
  layer.burst(h.sys, h.confetti_emitter, h.confetti, kConfettiCount, w.random());
}

void Tracer::bring_up_buttons() {
  World& w = world();
  // The celebration has played: the item's step is done (and a wind-down may close it).
  item_done_here(w, check_.step());
  w.finish_item();
  for (auto [kind, bx, by] : {std::tuple{&next_button_, kNextX, kNextY}, std::tuple{&refresh_button_, kRefreshX, kRefreshY}})
    if (const Kind* k = kind->find(w)) w.create(*k, bx + w.layout_shift(), by);
  // An item's trace and guided steps lead on to writing it.
  if (w.room().item && w.settings().writing && check_.glyph() && step_after(check_.step()))
    if (const Kind* k = write_button_.find(w)) w.create(*k, kWriteX + w.layout_shift(), kWriteY);
}

void Tracer::on_draw() {
  World& w = world();
  Graphics& g = w.graphics();
  const double left = sides_.sidebar_left;
  // On the left the backdrop is drawn mirrored, its shaded edge toward the canvas as on the right.
  if (const SpriteInfo* sidebar = sidebars_.find(w)) {
    if (sides_.left) {
      g.draw_sprite(*sidebar, 1, left + kSpace, 0, -1, 1, 0, kWhite, 1);
    } else {
      g.draw_sprite(*sidebar, 1, left, 0, 1, 1, 0, kWhite, 1);
    }
  }
  if (const SpriteInfo* colors = colors_.find(w)) {
    for (int f = 0; f < kPaletteSize; ++f) {
      const double s = kBrushColors[static_cast<size_t>(f)] == brushcolor ? kSelectedScale : 1.0;
      g.draw_sprite(*colors, f, left + kSpace / 2.0, kSpace / 2.0 + kSpace * f + scroll, s, s, 0, kWhite, 1);
    }
  }
  if (w.global(std::string(kTraced)) == 0) draw_canvas();
}

void Tracer::draw_canvas() {
  World& w = world();
  Graphics& g = w.graphics();
  const Pointer& p = w.pointer();
  if (!g.surface_exists(srf)) {
    srf = g.surface_create(sides_.canvas_width, w.room_height());
    g.surface_clear(srf, kWhite, 0);
  }
  // The ink of a "not yet" fades out and goes.
  if (check_.take_clear()) g.surface_clear(srf, kWhite, 0);
  if (p.pressed) {
    mouse_xprev = p.x;
    mouse_yprev = p.y;
  }
  if (p.held && sides_.on_canvas(p.x)) {
    g.set_colour(brushcolor);
    g.surface_set_target(srf);
    std::vector<Vec2> stamps = room_stroke_samples({mouse_xprev, mouse_yprev}, {p.x, p.y}, w.room_width(), w.room_height());
    for (Vec2& c : stamps) c.x -= sides_.canvas_left;  // into the canvas's own pixels
    g.fill_circles(stamps, kBrushSize);
    g.set_blend_normal();
    g.surface_reset_target();
  }
  g.draw_surface_faded(srf, sides_.canvas_left, 0, check_.ink_alpha());
  mouse_xprev = p.x;
  mouse_yprev = p.y;
}

void Tracer::on_room_end() {
  Graphics& g = world().graphics();
  if (srf != 0 && g.surface_exists(srf)) g.surface_free(srf);
  srf = 0;
}

}  // namespace ts::tracing
