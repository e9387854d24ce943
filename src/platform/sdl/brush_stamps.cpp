/*
 * Turns stamp centres into painted pixels. reach() boxes the stamps within a limit, and paint()
 * gathers their greatest coverage over a block in cover_, then blends the colour in one pass. Both
 * place a disc through DiscShape::corner, so box and paint agree to the pixel.
 */
#include "platform/sdl/brush_stamps.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ts {

DiscShape DiscShape::of(int quarter_radius) {
  DiscShape d;
  const double r = quarter_radius / 4.0;
  d.size = static_cast<int>(std::ceil(2 * r)) + 2;
  d.cover.resize(static_cast<std::size_t>(d.size) * d.size);
  const double c = d.size / 2.0;
  for (int py = 0; py < d.size; ++py)
    for (int px = 0; px < d.size; ++px) {
      // Coverage falls from 1 to 0 over one pixel across the edge. For quarter_radius 6, r is 1.5,
      // size 5 and c 2.5: pixel (2, 2) gets 255, (1, 1) at distance 1.41 gets 149, and (0, 2) gets
      // 0.
      const double cover = std::clamp(r - std::hypot(px + 0.5 - c, py + 0.5 - c) + 0.5, 0.0, 1.0);
      d.cover[static_cast<std::size_t>(py) * d.size + px] = static_cast<std::uint8_t>(std::lround(cover * 255));
    }
  return d;
}

SDL_Rect BrushStamps::reach(const DiscShape& disc, const std::vector<Vec2>& centres, const SDL_Rect& limit) {
  if (centres.empty()) return {0, 0, 0, 0};
  // Starts inside out, so discs all lying off one side of the limit end up with no width or height
  // after the cut.
  int x0 = limit.x + limit.w, y0 = limit.y + limit.h, x1 = limit.x, y1 = limit.y;
  for (const Vec2& c : centres) {
    const int cx = DiscShape::corner(c.x, disc.size), cy = DiscShape::corner(c.y, disc.size);
    x0 = std::min(x0, cx), y0 = std::min(y0, cy);
    x1 = std::max(x1, cx + disc.size), y1 = std::max(y1, cy + disc.size);
  }
  x0 = std::max(x0, limit.x), y0 = std::max(y0, limit.y);
  x1 = std::min(x1, limit.x + limit.w), y1 = std::min(y1, limit.y + limit.h);
  if (x1 <= x0 || y1 <= y0) return {0, 0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

namespace {

// x + (y - x) * a / 255, rounded, for bytes.
inline Uint32 towards(Uint32 x, Uint32 y, Uint32 a) {
  // Signed, since y may be below x. Division truncates towards zero, so negatives are rounded by
  // magnitude: 200 towards 0 at 128 gives d = -25600, a step of -100 and a result of 100.
  const int d = (static_cast<int>(y) - static_cast<int>(x)) * static_cast<int>(a);
  return static_cast<Uint32>(static_cast<int>(x) + (d >= 0 ? (d + 127) / 255 : -((-d + 127) / 255)));
}

}  // namespace

void BrushStamps::paint(const DiscShape& disc, const std::vector<Vec2>& centres, Colour colour, const SDL_Rect& block,
                        Uint32* pixels) {
  const int w = block.w, h = block.h;
  if (w <= 0 || h <= 0) return;
  cover_.assign(static_cast<std::size_t>(w) * h, 0);
  for (const Vec2& c : centres) {
    const int cx = DiscShape::corner(c.x, disc.size) - block.x, cy = DiscShape::corner(c.y, disc.size) - block.y;
    // Keeps to the disc's columns inside the block: cx = -2 starts at column 2, and a disc that
    // misses gives an empty range.
    const int i0 = std::max(0, -cx), i1 = std::min(disc.size, w - cx);
    const int j0 = std::max(0, -cy), j1 = std::min(disc.size, h - cy);
    for (int j = j0; j < j1; ++j) {
      const std::uint8_t* from = disc.cover.data() + static_cast<std::ptrdiff_t>(j) * disc.size;
      std::uint8_t* to = cover_.data() + static_cast<std::ptrdiff_t>(cy + j) * w + cx;
      for (int i = i0; i < i1; ++i) to[i] = std::max(to[i], from[i]);
    }
  }
  // Blended normally: colour towards the brush by its coverage, alpha
  // towards opaque by the same.
  const Uint32 opaque = 0xff000000u | static_cast<Uint32>(colour.r) << 16 | static_cast<Uint32>(colour.g) << 8 | colour.b;
  const std::size_t n = cover_.size();
  for (std::size_t k = 0; k < n;) {
    // Most of the block lies wholly outside the stroke or wholly inside it:
    // eight pixels at a time there.
    if (k + 8 <= n) {
      // Copied out because cover_ + k need not be aligned for a 64-bit read; all zeros or all ones
      // read alike in either byte order.
      std::uint64_t eight;
      std::memcpy(&eight, cover_.data() + k, 8);
      if (eight == 0) {
        k += 8;
        continue;
      }
      if (eight == ~std::uint64_t{0}) {
        std::fill_n(pixels + k, 8, opaque);
        k += 8;
        continue;
      }
    }
    // A mixed group, or the last few pixels, goes one by one.
    const std::size_t end = std::min(n, k + 8);
    for (; k < end; ++k) {
      const Uint32 a = cover_[k];
      if (a == 0) continue;
      if (a == 255) {
        pixels[k] = opaque;
        continue;
      }
      const Uint32 d = pixels[k];
      pixels[k] = towards(d >> 24, 255, a) << 24 | towards((d >> 16) & 0xff, colour.r, a) << 16 |
                  towards((d >> 8) & 0xff, colour.g, a) << 8 | towards(d & 0xff, colour.b, a);
    }
  }
}

}  // namespace ts
