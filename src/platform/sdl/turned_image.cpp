#include "platform/sdl/turned_image.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/sdl/pixel_tint.hpp"

namespace ts {

namespace {

// The whole steps t in [0, n) at which f0 + k t lies in [lo, hi), as [from, to).
void span(double f0, double k, double lo, double hi, int n, int& from, int& to) {
  if (std::fabs(k) < 1e-12) {
    from = 0, to = (f0 >= lo && f0 < hi) ? n : 0;
    return;
  }
  double a = (lo - f0) / k, b = (hi - f0) / k;
  if (a > b) std::swap(a, b);
  // A step either side more than the exact bounds; the samples there are checked one by one.
  from = std::max(from, static_cast<int>(std::clamp(std::floor(a), -1.0, static_cast<double>(n))));
  to = std::min(to, static_cast<int>(std::clamp(std::ceil(b) + 1, -1.0, static_cast<double>(n))));
}

}  // namespace

bool turn_image(const SDL_Surface& image, const TurnedPlacement& at, const SDL_Rect& limit, TurnedBlock& out) {
  const int w = image.w, h = image.h;
  if (w <= 0 || h <= 0 || at.xscale == 0 || at.yscale == 0 || at.alpha == 0) return false;
  const double r = at.angle * std::numbers::pi / 180, c = std::cos(r), s = std::sin(r);
  // Image point (u, v) lands at (x + X c + Y s, y - X s + Y c), X and Y its
  // offsets from the origin scaled.
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  for (const auto& [u, v] : {std::pair{0, 0}, {w, 0}, {w, h}, {0, h}}) {
    const double X = (u - at.xorigin) * at.xscale, Y = (v - at.yorigin) * at.yscale;
    const double px = at.x + X * c + Y * s, py = at.y - X * s + Y * c;
    x0 = std::min(x0, px), x1 = std::max(x1, px), y0 = std::min(y0, py), y1 = std::max(y1, py);
  }
  const double lx0 = limit.x, ly0 = limit.y, lx1 = limit.x + limit.w, ly1 = limit.y + limit.h;
  if (!(x1 > lx0 && x0 < lx1 && y1 > ly0 && y0 < ly1)) return false;
  SDL_Rect& box = out.box;
  box.x = static_cast<int>(std::floor(std::max(x0, lx0)));
  box.y = static_cast<int>(std::floor(std::max(y0, ly0)));
  box.w = static_cast<int>(std::ceil(std::min(x1, lx1))) - box.x;
  box.h = static_cast<int>(std::ceil(std::min(y1, ly1))) - box.y;
  if (box.w <= 0 || box.h <= 0) return false;
  out.pixels.assign(static_cast<std::size_t>(box.w) * box.h, 0);

  // Each target pixel's centre mapped back: u = A px + B py + C, v = D px + E py + F.
  const double A = c / at.xscale, B = -s / at.xscale, D = s / at.yscale, E = c / at.yscale;
  const double cx0 = box.x + 0.5 - at.x;
  const auto* rows = static_cast<const Uint8*>(image.pixels);
  const int pitch = image.pitch;
  const Colour tint = at.tint;
  const bool modulated = tint.r != 255 || tint.g != 255 || tint.b != 255 || at.alpha != 255;
  for (int j = 0; j < box.h; ++j) {
    const double cy = box.y + j + 0.5 - at.y;
    const double u0 = A * cx0 + B * cy + at.xorigin, v0 = D * cx0 + E * cy + at.yorigin;
    int from = 0, to = box.w;
    span(u0, A, 0, w, box.w, from, to);
    span(v0, D, 0, h, box.w, from, to);
    Uint32* dst = out.pixels.data() + static_cast<std::ptrdiff_t>(j) * box.w;
    for (int i = from; i < to; ++i) {
      const double u = u0 + A * i, v = v0 + D * i;
      if (!(u >= 0 && u < w && v >= 0 && v < h)) continue;
      const Uint32 p = reinterpret_cast<const Uint32*>(rows + static_cast<int>(v) * pitch)[static_cast<int>(u)];
      if (!modulated) {
        dst[i] = p;
        continue;
      }
      dst[i] = tinted(p, tint, at.alpha);
    }
  }
  return true;
}

}  // namespace ts
