#include "engine/frame_damage.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ts {

namespace {

// Drawings are rounded to whole pixels by the renderer; their bounds are
// widened by this much on every side so that no changed pixel lies outside.
constexpr int kMargin = 2;


constexpr double kFar = 1e6;  // beyond any room; keeps the casts defined

PixelRect outward(double left, double top, double right, double bottom) {
  left = std::clamp(left, -kFar, kFar), right = std::clamp(right, -kFar, kFar);
  top = std::clamp(top, -kFar, kFar), bottom = std::clamp(bottom, -kFar, kFar);
  const int x0 = static_cast<int>(std::floor(left)) - kMargin, y0 = static_cast<int>(std::floor(top)) - kMargin;
  const int x1 = static_cast<int>(std::ceil(right)) + kMargin, y1 = static_cast<int>(std::ceil(bottom)) + kMargin;
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

void FrameDamage::begin_frame(int room_width, int room_height, Colour background) {
  calls_.clear();
  in_frame_ = true;
  Call c{Op::Begin};
  c.room_w = room_width;
  c.room_h = room_height;
  c.colour = background;
  calls_.push_back(c);
}

void FrameDamage::end_frame() {
  in_frame_ = false;
  const Call& begin = calls_.front();
  const PixelRect room{0, 0, begin.room_w, begin.room_h};
  surfaces_drawn_on_ = false;
  target_ = 0;  // a frame starts drawing on itself
  std::vector<Drawing> drawings;
  std::vector<PixelRect> parts;
  for (const Call& c : calls_) follow(c, &drawings, &parts);
  for (auto& [id, s] : surfaces_) s.unshown = s.since_drawn;

  bool whole = force_ || !parts_only_ || !(begin == last_begin_) || !find_parts(drawings, parts);
  if (!whole) {
    for (PixelRect& p : parts) p = common(p, room);
    std::erase_if(parts, [](const PixelRect& p) { return p.empty(); });
  }
  last_drawings_ = std::move(drawings);
  if (!whole && parts.empty() && !surfaces_drawn_on_) {
    drew_ = false;
    damage_.clear();
    ++skipped_;
    return;
  }
  if (passes_) {
    play_in_passes(parts, whole, false);
  } else {
    if (whole) {
      real_.begin_frame(begin.room_w, begin.room_h, begin.colour);
    } else {
      real_.begin_frame_parts(begin.room_w, begin.room_h, begin.colour, parts);
    }
    for (std::size_t i = 1; i < calls_.size(); ++i) play(calls_[i]);
    real_.end_frame();
  }
  damage_ = whole ? std::vector<PixelRect>{room} : std::move(parts);
  last_begin_ = begin;
  force_ = false;
  whole_ = whole;
  drew_ = !damage_.empty();
  if (!drew_) ++skipped_;
}

bool FrameDamage::changes_what_it_drew() const {
  std::vector<SurfaceId> drawn;
  SurfaceId target = 0;
  const auto was_drawn = [&drawn](SurfaceId id) { return std::find(drawn.begin(), drawn.end(), id) != drawn.end(); };
  for (const Call& c : calls_) {
    switch (c.op) {
      case Op::Target:
        target = c.surface;
        break;
      case Op::ResetTarget:
        target = 0;
        break;
      case Op::Clear:
        if (was_drawn(c.surface)) return true;
        break;
      case Op::Sprite:
      case Op::Circle:
      case Op::Circles:
      case Op::Surface:
        if (target != 0 && was_drawn(target)) return true;
        if (target == 0 && c.op == Op::Surface) drawn.push_back(c.surface);
        break;
      default:
        break;
    }
  }
  return false;
}

void FrameDamage::play_in_passes(const std::vector<PixelRect>& parts, bool whole, bool again) {
  const Call& begin = calls_.front();
  // A later pass sees the off-screen images as the frame left them: where
  // one is changed after it was drawn, the frame is drawn in one pass.
  uncut_.clear();
  for (const Drawing& d : last_drawings_)
    if (!d.exact && !(d.call.op == Op::Sprite &&
                      passes_->cut_exactly(*d.call.sprite, d.call.xscale, d.call.yscale, d.call.angle)))
      uncut_.push_back(d.bounds);
  passes_->plan(begin.room_w, begin.room_h, parts, whole, !again && changes_what_it_drew(), uncut_, planned_);
  for (std::size_t k = 0; k < planned_.size(); ++k) {
    const bool all = k == 0 && !again;
    passes_->begin_pass(begin.room_w, begin.room_h, begin.colour, planned_[k], all);
    SurfaceId target = 0;
    for (std::size_t i = 1; i < calls_.size(); ++i) {
      const Call& c = calls_[i];
      if (c.op == Op::Target) target = c.surface;
      if (c.op == Op::ResetTarget) target = 0;
      const bool state = c.op == Op::Colour || c.op == Op::Blend;
      const bool on_frame = target == 0 && c.op != Op::Clear && c.op != Op::Target && c.op != Op::ResetTarget;
      if (all || state || on_frame) play(c);
    }
    passes_->end_pass();
  }
}

bool FrameDamage::redraw_last_frame() {
  if (!passes_ || in_frame_ || calls_.empty() || calls_.front().op != Op::Begin) return false;
  play_in_passes({}, true, true);
  return true;
}

std::size_t FrameDamage::hash_of(const Call& c) {
  std::size_t h = static_cast<std::size_t>(c.op);
  const auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
  const auto real = [&mix](double d) { mix(std::hash<double>{}(d)); };
  mix(std::hash<const void*>{}(c.sprite));
  mix(static_cast<std::size_t>(c.frame));
  mix(static_cast<std::size_t>(c.surface));
  real(c.x), real(c.y), real(c.xscale), real(c.yscale), real(c.angle), real(c.alpha), real(c.radius);
  mix(static_cast<std::size_t>(c.colour.r) << 16 | static_cast<std::size_t>(c.colour.g) << 8 | c.colour.b);
  mix(c.centres.size());
  return h;
}

bool FrameDamage::find_parts(const std::vector<Drawing>& now, std::vector<PixelRect>& parts) {
  const std::vector<Drawing>& was = last_drawings_;
  // What the two frames have in the same order at their start and end is
  // unchanged; whatever lies between changed where it was and where it is.
  std::size_t head = 0;
  while (head < now.size() && head < was.size() && now[head] == was[head]) ++head;
  std::size_t tail = 0;
  while (tail < now.size() - head && tail < was.size() - head &&
         now[now.size() - 1 - tail] == was[was.size() - 1 - tail])
    ++tail;
  // Between them, drawings made the same way at the same place in both
  // frames, and in the same order among themselves, change nothing by
  // themselves (an off-screen image drawn again adds what changed on it,
  // above): their pixels change only where other drawings changed, and those
  // are parts already. Without this, the canvas under a celebration's
  // confetti would make nine tenths of the room a part. The order matters:
  // two unchanged drawings that swapped places would change where they meet.
  const std::size_t was_end = was.size() - tail, now_end = now.size() - tail;
  unmatched_.assign(was_end - head, true);
  same_.clear();
  for (std::size_t i = head; i < was_end; ++i) same_.emplace(hash_of(was[i].call), i);
  std::size_t after = head;  // matches are taken in order: past the last one
  for (std::size_t i = head; i < now_end; ++i) {
    std::size_t match = was_end;
    for (auto [it, end] = same_.equal_range(hash_of(now[i].call)); it != end; ++it) {
      const std::size_t j = it->second;
      if (j >= after && j < match && unmatched_[j - head] && was[j] == now[i]) match = j;
    }
    if (match == was_end) {
      parts.push_back(now[i].bounds);
      continue;
    }
    unmatched_[match - head] = false;
    after = match + 1;
  }
  for (std::size_t i = head; i < was_end; ++i)
    if (unmatched_[i - head]) parts.push_back(was[i].bounds);
  // A scaled or turned drawing must lie wholly inside a part or outside them all.
  uncut_.clear();
  for (const Drawing& d : now)
    if (!d.exact) uncut_.push_back(d.bounds);
  changed_.swap(parts);
  const Call& begin = calls_.front();
  return merge_.find(begin.room_w, begin.room_h, changed_, uncut_, parts);
}

void FrameDamage::follow(const Call& c, std::vector<Drawing>* drawings, std::vector<PixelRect>* parts) {
  switch (c.op) {
    case Op::Colour:
      colour_ = c.colour;
      return;
    case Op::Target:
      target_ = c.surface;
      return;
    case Op::ResetTarget:
      target_ = 0;
      return;
    case Op::Clear:
      if (auto it = surfaces_.find(c.surface); it != surfaces_.end())
        surface_changed(c.surface, {0, 0, it->second.width, it->second.height});
      return;
    case Op::Sprite:
    case Op::Circle:
    case Op::Circles:
    case Op::Surface:
      break;
    default:
      return;
  }
  const PixelRect bounds = bounds_of(c);
  if (target_ != 0) {
    surface_changed(target_, bounds);
    return;
  }
  if (!drawings) return;
  Drawing d{c, bounds};
  if (c.op == Op::Circle || c.op == Op::Circles) d.call.colour = colour_;
  if (c.op == Op::Sprite) d.exact = c.xscale == 1 && c.yscale == 1 && c.angle == 0;
  drawings->push_back(d);
  if (c.op != Op::Surface) return;
  // An off-screen image drawn where it was last time changes the frame
  // where it was drawn on since it was last shown.
  auto it = surfaces_.find(c.surface);
  if (it == surfaces_.end()) {
    parts->push_back(bounds);  // its changes are not known: all of it
  } else {
    const PixelRect& u = it->second.unshown;
    if (!u.empty()) parts->push_back(common(outward(c.x + u.x, c.y + u.y, c.x + u.x + u.w, c.y + u.y + u.h), bounds));
    it->second.since_drawn = {};
  }
}

void FrameDamage::surface_changed(SurfaceId id, const PixelRect& r) {
  surfaces_drawn_on_ = true;
  auto it = surfaces_.find(id);
  if (it == surfaces_.end()) return;
  SurfaceState& s = it->second;
  const PixelRect inside = common(r, {0, 0, s.width, s.height});
  s.unshown = joined(s.unshown, inside);
  s.since_drawn = joined(s.since_drawn, inside);
}

PixelRect FrameDamage::bounds_of(const Call& c) const {
  switch (c.op) {
    case Op::Sprite: {
      const SpriteInfo& s = *c.sprite;
      const double sx = std::fabs(c.xscale), sy = std::fabs(c.yscale);
      const double ox = (c.xscale < 0 ? s.width - s.xorigin : s.xorigin) * sx;
      const double oy = (c.yscale < 0 ? s.height - s.yorigin : s.yorigin) * sy;
      const double left = c.x - ox, top = c.y - oy, right = left + s.width * sx, bottom = top + s.height * sy;
      if (c.angle == 0) return outward(left, top, right, bottom);
      // Turned about its origin: within the circle through its farthest corner.
      const double r = std::hypot(std::max(ox, s.width * sx - ox), std::max(oy, s.height * sy - oy));
      return outward(c.x - r, c.y - r, c.x + r, c.y + r);
    }
    case Op::Circle:
      return outward(c.x - c.radius - 1, c.y - c.radius - 1, c.x + c.radius + 1, c.y + c.radius + 1);
    case Op::Circles: {
      if (c.centres.empty()) return {};
      double x0 = c.centres[0].x, y0 = c.centres[0].y, x1 = x0, y1 = y0;
      for (const Vec2& p : c.centres) x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
      return outward(x0 - c.radius - 1, y0 - c.radius - 1, x1 + c.radius + 1, y1 + c.radius + 1);
    }
    case Op::Surface: {
      auto it = surfaces_.find(c.surface);
      if (it == surfaces_.end()) return outward(-kFar, -kFar, kFar, kFar);  // made elsewhere: size unknown
      return outward(c.x, c.y, c.x + it->second.width, c.y + it->second.height);
    }
    default:
      return {};
  }
}

void FrameDamage::add(const Call& call) {
  if (in_frame_) {
    calls_.push_back(call);
  } else {
    follow(call, nullptr, nullptr);
    play(call);
  }
}

void FrameDamage::play(const Call& c) {
  switch (c.op) {
    case Op::Begin:
      real_.begin_frame(c.room_w, c.room_h, c.colour);
      break;
    case Op::Sprite:
      real_.draw_sprite(*c.sprite, c.frame, c.x, c.y, c.xscale, c.yscale, c.angle, c.colour, c.alpha);
      break;
    case Op::Colour:
      real_.set_colour(c.colour);
      break;
    case Op::Circle:
      real_.fill_circle(c.x, c.y, c.radius);
      break;
    case Op::Circles:
      real_.fill_circles(c.centres, c.radius);
      break;
    case Op::Blend:
      real_.set_blend_normal();
      break;
    case Op::Clear:
      real_.surface_clear(c.surface, c.colour, c.alpha);
      break;
    case Op::Target:
      real_.surface_set_target(c.surface);
      break;
    case Op::ResetTarget:
      real_.surface_reset_target();
      break;
    case Op::Surface:
      if (c.alpha > 0) {
        real_.draw_surface_faded(c.surface, c.x, c.y, c.alpha);
      } else {
        real_.draw_surface(c.surface, c.x, c.y);
      }
      break;
  }
}

void FrameDamage::draw_sprite(const SpriteInfo& sprite, int frame, double x, double y, double xscale,
                              double yscale, double angle, Colour tint, double alpha) {
  Call c{Op::Sprite};
  c.sprite = &sprite;
  c.frame = frame;
  c.x = x;
  c.y = y;
  c.xscale = xscale;
  c.yscale = yscale;
  c.angle = angle;
  c.alpha = alpha;
  c.colour = tint;
  add(c);
}

void FrameDamage::set_colour(Colour colour) {
  Call c{Op::Colour};
  c.colour = colour;
  add(c);
}

void FrameDamage::fill_circle(double x, double y, double radius) {
  Call c{Op::Circle};
  c.x = x;
  c.y = y;
  c.radius = radius;
  add(c);
}

void FrameDamage::fill_circles(const std::vector<Vec2>& centres, double radius) {
  Call c{Op::Circles};
  c.centres = centres;
  c.radius = radius;
  add(c);
}

void FrameDamage::set_blend_normal() { add(Call{Op::Blend}); }

SurfaceId FrameDamage::surface_create(int width, int height) {
  const SurfaceId id = real_.surface_create(width, height);
  surfaces_[id] = SurfaceState{width, height, {0, 0, width, height}, {0, 0, width, height}};
  return id;
}

void FrameDamage::surface_clear(SurfaceId id, Colour colour, double alpha) {
  Call c{Op::Clear};
  c.surface = id;
  c.colour = colour;
  c.alpha = alpha;
  add(c);
}

void FrameDamage::surface_set_target(SurfaceId id) {
  Call c{Op::Target};
  c.surface = id;
  add(c);
}

void FrameDamage::surface_reset_target() { add(Call{Op::ResetTarget}); }

void FrameDamage::draw_surface(SurfaceId id, double x, double y) {
  Call c{Op::Surface};
  c.surface = id;
  c.x = x;
  c.y = y;
  add(c);
}

// Recorded as a surface drawn with its alpha, so that a fade that goes on
// changes the frame where the surface lies.
void FrameDamage::draw_surface_faded(SurfaceId id, double x, double y, double alpha) {
  if (alpha <= 0) return;
  if (alpha >= 1) {
    draw_surface(id, x, y);
    return;
  }
  Call c{Op::Surface};
  c.surface = id;
  c.x = x;
  c.y = y;
  c.alpha = alpha;
  add(c);
}

void FrameDamage::surface_free(SurfaceId id) {
  real_.surface_free(id);
  surfaces_.erase(id);
}

}  // namespace ts
