/*
 * Supplies the brush's discs in two ways that share the coverage from shape(). image() bakes
 * colour and coverage into a texture and caches it for the renderer to copy, while stamp() uses no
 * texture: it reads a block of the surface, paints the discs on it in memory and writes it back.
 * Both work in quarter pixels of radius, so nearly equal radii share a disc.
 */
#include "platform/sdl/brush_discs.hpp"

#include <algorithm>
#include <cmath>

namespace ts {

namespace {

constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;
// Discs are kept per colour and quarter pixel of radius; past this many the
// cache starts over (a room uses a handful of brush sizes).
constexpr std::size_t kMaxDiscs = 256;

}  // namespace

// A radius of 2.6 gives 10.4 and so 10; 0.1 rounds to 0 and is raised to 1.
int BrushDiscs::quarter_radius(double radius) { return std::max(1, static_cast<int>(std::lround(radius * 4))); }

const DiscShape& BrushDiscs::shape(int quarter_radius) {
  auto it = shapes_.find(quarter_radius);
  if (it == shapes_.end()) {
    // Clearing ends the life of references handed out earlier, so a shape must be used before
    // another is asked for.
    if (shapes_.size() >= kMaxDiscs) shapes_.clear();
    it = shapes_.emplace(quarter_radius, DiscShape::of(quarter_radius)).first;
  }
  return it->second;
}

SDL_Texture* BrushDiscs::image(Colour colour, int quarter_radius) {
  const Key key{static_cast<std::uint32_t>(colour.r) << 16 | colour.g << 8 | colour.b, quarter_radius};
  if (auto it = images_.find(key); it != images_.end()) return it->second.get();
  // This drops the textures returned so far; a caller should not keep one across calls.
  if (images_.size() >= kMaxDiscs) lose_images();
  const DiscShape& disc = shape(quarter_radius);
  const int size = disc.size;
  const SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, kFormat));
  if (!pixels) return nullptr;
  for (int py = 0; py < size; ++py) {
    // SDL may pad rows, so each is found by the pitch and not by the width.
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels->pixels) + py * pixels->pitch);
    for (int px = 0; px < size; ++px)
      row[px] = SDL_MapRGBA(pixels->format, colour.r, colour.g, colour.b,
                            disc.cover[static_cast<std::size_t>(py) * size + px]);
  }
  TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, pixels.get()));
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  image_bytes_ += static_cast<std::size_t>(size) * size * 4;
  return images_.emplace(key, std::move(texture)).first->second.get();
}

SDL_Rect BrushDiscs::stamp(TiledSurface& surface, const std::vector<Vec2>& centres, double radius, Colour colour,
                           bool& tiles_failed) {
  tiles_failed = false;
  const DiscShape& disc = shape(quarter_radius(radius));
  const SDL_Rect block = BrushStamps::reach(disc, centres, SDL_Rect{0, 0, surface.width(), surface.height()});
  if (block.w <= 0) return SDL_Rect{0, 0, 0, 0};
  block_.resize(static_cast<std::size_t>(block.w) * block.h);
  // The block's rows are packed, four bytes a pixel. A failed read changes nothing and leaves
  // tiles_failed false; a failed write below still returns the block.
  if (!surface.read(block, block_.data(), block.w * 4)) return SDL_Rect{0, 0, 0, 0};
  stamps_.paint(disc, centres, colour, block, block_.data());
  tiles_failed = !surface.write(block, block_.data(), block.w * 4);
  return block;
}

void BrushDiscs::lose_images() {
  // The shapes stay, being plain memory that does not depend on the renderer.
  images_.clear();
  image_bytes_ = 0;
}

}  // namespace ts
