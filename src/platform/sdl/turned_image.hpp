// An image turned, scaled and mirrored about its origin, resampled into the
// target's whole pixels: each pixel's centre is mapped back into the image
// and sampled bilinearly, with transparency outside it, so edges come out
// smooth. The result is a small block of straight-alpha ARGB8888 pixels with
// the tint and alpha already applied, ready to be blended on as it is.
//
// SDL's software renderer fills textured triangles one pixel at a time
// through its general pixel converter, several microseconds for a confetti
// piece; a celebration turns 900 of them a frame.
#pragma once

#include <cstdint>
#include <vector>

#include <SDL.h>

#include "engine/colour.hpp"

namespace ts {

struct TurnedPlacement {
  double x = 0, y = 0;              // where the image's origin lands
  double xorigin = 0, yorigin = 0;  // the origin, in image pixels
  double xscale = 1, yscale = 1;    // a negative scale mirrors about the origin
  double angle = 0;                 // degrees, counterclockwise on screen
  Colour tint = kWhite;
  std::uint8_t alpha = 255;
};

struct TurnedBlock {
  SDL_Rect box{0, 0, 0, 0};     // where the block lies on the target
  std::vector<Uint32> pixels;  // box.w x box.h, rows packed
};

// Resamples `image` (ARGB8888, straight alpha) placed as `at` into `out`,
// limited to `limit` (the target's pixels). False when nothing of it lands
// there.
bool turn_image(const SDL_Surface& image, const TurnedPlacement& at, const SDL_Rect& limit, TurnedBlock& out);

}  // namespace ts
