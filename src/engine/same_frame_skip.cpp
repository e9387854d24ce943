#include "engine/same_frame_skip.hpp"

#include <utility>

namespace ts {

void SameFrameSkip::begin_frame(int room_width, int room_height, Colour background) {
  calls_.clear();
  in_frame_ = true;
  Call c{Op::Begin};
  c.whole = room_width;
  c.whole2 = room_height;
  c.colour = background;
  calls_.push_back(c);
}

void SameFrameSkip::end_frame() {
  in_frame_ = false;
  if (!force_ && !changed_ && calls_ == last_) {
    drew_ = false;
    ++skipped_;
    return;
  }
  for (const Call& c : calls_) play(c);
  real_.end_frame();
  std::swap(last_, calls_);
  force_ = changed_ = false;
  drew_ = true;
  ++drawn_;
}

void SameFrameSkip::add(const Call& call) {
  if (in_frame_) {
    calls_.push_back(call);
  } else {
    play(call);
  }
}

void SameFrameSkip::play(const Call& c) {
  switch (c.op) {
    case Op::Begin:
      real_.begin_frame(c.whole, c.whole2, c.colour);
      break;
    case Op::Sprite:
      real_.draw_sprite(*c.sprite, c.whole, c.a, c.b, c.c, c.d, c.e, c.colour, c.f);
      break;
    case Op::Colour:
      real_.set_colour(c.colour);
      break;
    case Op::Circle:
      real_.fill_circle(c.a, c.b, c.c);
      break;
    case Op::Blend:
      real_.set_blend_normal();
      break;
    case Op::Clear:
      real_.surface_clear(c.whole, c.colour, c.a);
      break;
    case Op::Target:
      real_.surface_set_target(c.whole);
      break;
    case Op::ResetTarget:
      real_.surface_reset_target();
      break;
    case Op::Surface:
      real_.draw_surface(c.whole, c.a, c.b);
      break;
  }
}

void SameFrameSkip::draw_sprite(const SpriteInfo& sprite, int frame, double x, double y, double xscale,
                                double yscale, double angle, Colour tint, double alpha) {
  Call c{Op::Sprite};
  c.sprite = &sprite;
  c.whole = frame;
  c.a = x;
  c.b = y;
  c.c = xscale;
  c.d = yscale;
  c.e = angle;
  c.f = alpha;
  c.colour = tint;
  add(c);
}

void SameFrameSkip::set_colour(Colour colour) {
  Call c{Op::Colour};
  c.colour = colour;
  add(c);
}

void SameFrameSkip::fill_circle(double x, double y, double radius) {
  Call c{Op::Circle};
  c.a = x;
  c.b = y;
  c.c = radius;
  add(c);
}

void SameFrameSkip::set_blend_normal() { add(Call{Op::Blend}); }

SurfaceId SameFrameSkip::surface_create(int width, int height) {
  changed_ = true;
  return real_.surface_create(width, height);
}

void SameFrameSkip::surface_clear(SurfaceId id, Colour colour, double alpha) {
  changed_ = true;
  Call c{Op::Clear};
  c.whole = id;
  c.colour = colour;
  c.a = alpha;
  add(c);
}

void SameFrameSkip::surface_set_target(SurfaceId id) {
  // What is drawn next goes into an off-screen image: it changes.
  changed_ = true;
  Call c{Op::Target};
  c.whole = id;
  add(c);
}

void SameFrameSkip::surface_reset_target() { add(Call{Op::ResetTarget}); }

void SameFrameSkip::draw_surface(SurfaceId id, double x, double y) {
  Call c{Op::Surface};
  c.whole = id;
  c.a = x;
  c.b = y;
  add(c);
}

void SameFrameSkip::surface_free(SurfaceId id) {
  changed_ = true;
  real_.surface_free(id);
}

}  // namespace ts
