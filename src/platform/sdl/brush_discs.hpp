// The brush's discs: their coverage by radius, the disc images that a
// circle on the frame is drawn with (in the colour itself with the coverage
// in alpha, so a stamp is one plain blend: colour modulation per copy costs
// several times more), and the stamping of a stroke's discs, as their union,
// straight into a surface's pixels.
#pragma once

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "engine/colour.hpp"
#include "engine/geometry.hpp"
#include "platform/sdl/brush_stamps.hpp"
#include "platform/sdl/sdl_ptr.hpp"
#include "platform/sdl/tiled_surface.hpp"

namespace ts {

class BrushDiscs {
 public:
  explicit BrushDiscs(SDL_Renderer* renderer) : renderer_(renderer) {}

  // A radius in room pixels as whole quarter pixels, at least one.
  static int quarter_radius(double radius);
  const DiscShape& shape(int quarter_radius);
  // The disc image of that colour and radius, or null when it cannot be made.
  SDL_Texture* image(Colour colour, int quarter_radius);
  // Paints the union of discs of `radius` centred at `centres` on `surface`
  // (its pixels there are read, painted over and put back). Returns the
  // block painted, empty when the discs reach none of it or its pixels
  // could not be read; `tiles_failed` when a tile could not be made.
  SDL_Rect stamp(TiledSurface& surface, const std::vector<Vec2>& centres, double radius, Colour colour,
                 bool& tiles_failed);
  // Lets go of the disc images (the renderer lost them).
  void lose_images();
  std::size_t bytes() const { return image_bytes_; }

 private:
  SDL_Renderer* renderer_;
  struct Key {
    std::uint32_t rgb;
    int quarter_radius;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const { return k.rgb * 1000003u ^ static_cast<unsigned>(k.quarter_radius); }
  };
  std::unordered_map<Key, TexturePtr, KeyHash> images_;
  std::size_t image_bytes_ = 0;
  std::map<int, DiscShape> shapes_;  // by quarter pixels of radius
  BrushStamps stamps_;
  std::vector<Uint32> block_;  // the block of a surface being stamped
};

}  // namespace ts
