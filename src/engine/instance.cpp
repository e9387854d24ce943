/*
 * Tells an instance's kind, draws its sprite, and relates room pixels to the sprite's own pixels.
 * hit() takes a room point back into the sprite while bbox() takes the mask's corners out into the
 * room, so a change to position, scale or rotation in one has to be mirrored in the other. The
 * world pointer starts null and must be set before destroy() or drawing a sprite.
 */
#include "engine/instance.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/kind.hpp"
#include "engine/world.hpp"

namespace ts {

namespace {
constexpr double kDegToRad = std::numbers::pi / 180.0;
}

bool Instance::is_a(const Kind& kind) const { return kind_->is_a(kind); }

bool Instance::is_a(const std::string& kind_name) const {
  for (const Kind* k = kind_; k; k = k->parent)
    if (k->name == kind_name) return true;
  return false;
}

void Instance::destroy() { world_->destroy(*this); }

void Instance::draw_self() {
  if (!sprite) return;
  // The remainder keeps the sign of image_index, so a negative frame is wrapped below: with 4
  // frames, -0.5 floors to -1 and becomes frame 3.
  const int frame = static_cast<int>(std::floor(image_index)) % sprite->frames;
  world_->graphics().draw_sprite(*sprite, frame < 0 ? frame + sprite->frames : frame, x, y, xscale, yscale,
                                 angle, kWhite, 1.0);
}

bool Instance::hit(double px, double py) const {
  // A scale of zero is turned away here because the point is divided by both scales below.
  if (!sprite || sprite->mask.shape == Mask::Shape::None || xscale == 0 || yscale == 0) return false;
  // Into the sprite's own unrotated, unscaled pixels. Room y grows down while
  // the angle turns counterclockwise on screen.
  const double dx = px - x;
  const double dy = py - y;
  const double a = angle * kDegToRad;
  const double c = std::cos(a);
  const double s = std::sin(a);
  // At angle 90 a point 10 pixels above the instance (dx 0, dy -10) gives rx 10, ry 0: up on
  // screen is the sprite's own right.
  const double rx = dx * c - dy * s;
  const double ry = dx * s + dy * c;
  const double lx = rx / xscale + sprite->xorigin;
  const double ly = ry / yscale + sprite->yorigin;
  const Mask& m = sprite->mask;
  if (m.shape == Mask::Shape::Rect) return lx >= m.left && lx <= m.right && ly >= m.top && ly <= m.bottom;
  const double cx = (m.left + m.right) / 2;
  const double cy = (m.top + m.bottom) / 2;
  const double ax = (m.right - m.left) / 2;
  const double ay = (m.bottom - m.top) / 2;
  if (ax <= 0 || ay <= 0) return false;
  const double nx = (lx - cx) / ax;
  const double ny = (ly - cy) / ay;
  return nx * nx + ny * ny <= 1.0;
}

std::optional<Box> Instance::bbox() const {
  if (!sprite || sprite->mask.shape == Mask::Shape::None) return std::nullopt;
  const Mask& m = sprite->mask;
  const double a = angle * kDegToRad;
  const double c = std::cos(a);
  const double s = std::sin(a);
  // Starts inside out, so the first corner replaces all four sides.
  Box box{1e300, 1e300, -1e300, -1e300};
  for (double lx : {m.left, m.right}) {
    for (double ly : {m.top, m.bottom}) {
      const double sx = (lx - sprite->xorigin) * xscale;
      const double sy = (ly - sprite->yorigin) * yscale;
      // forward rotation: inverse of the one in hit()
      const double rx = sx * c + sy * s;
      const double ry = -sx * s + sy * c;
      box.left = std::min(box.left, x + rx);
      box.right = std::max(box.right, x + rx);
      box.top = std::min(box.top, y + ry);
      box.bottom = std::max(box.bottom, y + ry);
    }
  }
  return box;
}

}  // namespace ts
