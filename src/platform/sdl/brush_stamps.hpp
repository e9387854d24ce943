// Brush stamps along a stroke, painted as their union: each pixel takes the
// brush colour once, with the greatest coverage any one stamp gives it, as
// opaque circles stamped one after another would leave it (each covers what
// lies under it). A fast stroke stamps a circle per pixel of travel, a
// hundred 100-pixel discs a frame; blending each one whole cost most of a
// drag's drawing, where their union is one pass over the stroke's pixels.
#pragma once

#include <cstdint>
#include <vector>

#include <SDL.h>

#include "engine/colour.hpp"
#include "engine/geometry.hpp"

namespace ts {

// A disc's coverage of the pixels of its square, a byte a pixel (255 inside,
// less along the edge as the circle passes through the pixel).
struct DiscShape {
  int size = 0;
  std::vector<std::uint8_t> cover;  // size x size
  // The disc of this radius in quarter pixels.
  static DiscShape of(int quarter_radius);
  // The square's top-left pixel for a disc centred at (x, y).
  static int corner(double centre, int size) { return static_cast<int>(std::floor(centre - size / 2.0 + 0.5)); }
};

class BrushStamps {
 public:
  // The pixels the discs centred at `centres` reach, cut to `limit`; empty
  // when they reach none.
  static SDL_Rect reach(const DiscShape& disc, const std::vector<Vec2>& centres, const SDL_Rect& limit);
  // Paints the union of the discs in `colour` over `pixels`, the ARGB8888
  // block `block` of the image (rows packed), blending normally.
  void paint(const DiscShape& disc, const std::vector<Vec2>& centres, Colour colour, const SDL_Rect& block,
             Uint32* pixels);

 private:
  std::vector<std::uint8_t> cover_;  // the union's coverage of the block
};

}  // namespace ts
