// A straight-alpha ARGB8888 pixel multiplied by a tint and an alpha, each
// channel rounded to the nearest: what the renderer's colour and alpha
// modulation does to a copy, done once into pixels that are then blended
// on as they are.
#pragma once

#include <cstdint>

#include <SDL.h>

#include "engine/colour.hpp"

namespace ts {

// x * m / 255, rounded to the nearest, for bytes.
inline Uint32 byte_times(Uint32 x, Uint32 m) {
  const Uint32 p = x * m + 128;
  return (p + (p >> 8)) >> 8;
}

inline Uint32 tinted(Uint32 p, Colour tint, std::uint8_t alpha) {
  return byte_times(p >> 24, alpha) << 24 | byte_times((p >> 16) & 0xff, tint.r) << 16 |
         byte_times((p >> 8) & 0xff, tint.g) << 8 | byte_times(p & 0xff, tint.b);
}

}  // namespace ts
