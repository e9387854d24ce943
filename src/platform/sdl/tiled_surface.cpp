/*
 * Splits one large image into tiles and makes a tile's texture only when a drawing, a write or a
 * clear with some alpha needs it. made() is the one place that creates them, and it fills each
 * with the remembered clear colour, so a late tile looks as if it had been there since the last
 * clear. Reads fill in that same colour for a missing tile instead of making it.
 */
#include "platform/sdl/tiled_surface.hpp"

#include <algorithm>

namespace ts {

namespace {

constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

}  // namespace

// Sizes round up: a width of 300 with tiles of 128 gives (300 + 127) / 128 = 3 columns. tile_ is
// declared before columns_ and rows_, and must stay so, because they divide by it.
TiledSurface::TiledSurface(SDL_Renderer* renderer, int width, int height, int tile)
    : renderer_(renderer),
      width_(width),
      height_(height),
      tile_(std::max(1, tile)),
      columns_((width + tile_ - 1) / tile_),
      rows_((height + tile_ - 1) / tile_),
      tiles_(static_cast<std::size_t>(columns_) * rows_) {}

// Tiles on the right and bottom edges are cut to the surface: the third column of a width of 300
// is 44 wide.
SDL_Rect TiledSurface::tile_rect(int col, int row) const {
  const int x = col * tile_, y = row * tile_;
  return SDL_Rect{x, y, std::min(tile_, width_ - x), std::min(tile_, height_ - y)};
}

// Making a tile moves the render target to it and changes the draw colour, so a caller sets its
// own afterwards. A tile that could not be made stays null and is tried again at its next use.
SDL_Texture* TiledSurface::made(int index, const SDL_Rect& tile) {
  TexturePtr& slot = tiles_[static_cast<std::size_t>(index)];
  if (slot) return slot.get();
  slot.reset(SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_TARGET, tile.w, tile.h));
  SDL_Texture* texture = slot.get();
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetRenderTarget(renderer_, texture);
  SDL_SetRenderDrawColor(renderer_, clear_colour_.r, clear_colour_.g, clear_colour_.b, clear_alpha_);
  SDL_RenderClear(renderer_);
  return texture;
}

void TiledSurface::clear(Colour colour, std::uint8_t alpha) {
  clear_colour_ = colour;
  clear_alpha_ = alpha;
  // made() clears only a tile it creates, so the old ones must go for the new colour to reach
  // them.
  for (TexturePtr& tile : tiles_) tile.reset();
  if (alpha == 0) return;
  for (int row = 0; row < rows_; ++row)
    for (int col = 0; col < columns_; ++col) made(row * columns_ + col, tile_rect(col, row));
}

bool TiledSurface::read(const SDL_Rect& area, Uint32* pixels, int pitch) {
  // Packed as the tiles' own format has it: alpha 255 with red 16, green 0 and blue 32 is
  // 0xFF100020.
  const Uint32 clear = static_cast<Uint32>(clear_alpha_) << 24 | static_cast<Uint32>(clear_colour_.r) << 16 |
                       static_cast<Uint32>(clear_colour_.g) << 8 | clear_colour_.b;
  bool ok = true;
  for_tiles(area, [&](int index, const SDL_Rect& tile) {
    SDL_Rect part;
    SDL_IntersectRect(&area, &tile, &part);
    // Where this tile's share starts in the caller's buffer: for an area from x = 100, the tile at
    // 128 begins 28 pixels into the row.
    auto* out = reinterpret_cast<Uint32*>(reinterpret_cast<Uint8*>(pixels) + (part.y - area.y) * pitch) +
                (part.x - area.x);
    SDL_Texture* texture = tiles_[static_cast<std::size_t>(index)].get();
    if (!texture) {
      for (int y = 0; y < part.h; ++y) {
        Uint32* row = reinterpret_cast<Uint32*>(reinterpret_cast<Uint8*>(out) + y * pitch);
        std::fill(row, row + part.w, clear);
      }
      return;
    }
    SDL_SetRenderTarget(renderer_, texture);
    const SDL_Rect from{part.x - tile.x, part.y - tile.y, part.w, part.h};
    // The call stands before `&& ok`, so the remaining tiles are still read after one fails.
    ok = SDL_RenderReadPixels(renderer_, &from, kFormat, out, pitch) == 0 && ok;
  });
  return ok;
}

// A tile made here is cleared first, so its pixels outside `area` hold the last clear's colour.
bool TiledSurface::write(const SDL_Rect& area, const Uint32* pixels, int pitch) {
  bool updated = true;
  const bool made_all = making_each(area, [&](SDL_Texture* texture, const SDL_Rect& tile) {
    SDL_Rect part;
    SDL_IntersectRect(&area, &tile, &part);
    const auto* in = reinterpret_cast<const Uint32*>(reinterpret_cast<const Uint8*>(pixels) + (part.y - area.y) * pitch) +
                     (part.x - area.x);
    const SDL_Rect to{part.x - tile.x, part.y - tile.y, part.w, part.h};
    updated = SDL_UpdateTexture(texture, &to, in, pitch) == 0 && updated;
  });
  return made_all && updated;
}

std::size_t TiledSurface::bytes() const {
  std::size_t n = 0;
  for (int row = 0; row < rows_; ++row)
    for (int col = 0; col < columns_; ++col)
      if (tiles_[static_cast<std::size_t>(row * columns_ + col)]) {
        const SDL_Rect t = tile_rect(col, row);
        n += static_cast<std::size_t>(t.w) * t.h * 4;
      }
  return n;
}

}  // namespace ts
