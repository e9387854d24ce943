// An off-screen drawing image held as square tiles, each a render-target
// texture made the first time something is drawn on it. A tracing canvas is
// as large as the room (7.5 MB of pixels) while a child's strokes cover a
// small share of it; a tile not yet drawn on holds no pixels and reads as
// the last clear left it. Drawings land on the tiles they reach with the
// viewport moved by the tile's corner, so each is drawn in the surface's
// own coordinates, pixel for pixel as on one whole image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <SDL.h>

#include "engine/colour.hpp"
#include "platform/sdl/sdl_ptr.hpp"

namespace ts {

class TiledSurface {
 public:
  static constexpr int kTile = 128;

  // No tile is made yet: the surface is clear, with alpha 0.
  TiledSurface(SDL_Renderer* renderer, int width, int height, int tile = kTile);
  TiledSurface(TiledSurface&& other) noexcept = default;
  TiledSurface& operator=(TiledSurface&&) = delete;
  TiledSurface(const TiledSurface&) = delete;
  TiledSurface& operator=(const TiledSurface&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  // With alpha 0 every tile goes (a clear with alpha 0 draws nothing where
  // it is copied); otherwise every tile is made and cleared.
  void clear(Colour colour, std::uint8_t alpha);
  // Runs `draw` once for every tile that `area` (surface pixels) reaches,
  // with that tile as the render target and the viewport moved so that the
  // surface's coordinates land on it. Leaves the render target on the last
  // tile drawn on. False when a tile could not be made.
  template <class Draw>
  bool draw_on(const SDL_Rect& area, Draw draw) {
    return making_each(area, [&](SDL_Texture* texture, const SDL_Rect& tile) {
      SDL_SetRenderTarget(renderer_, texture);
      const SDL_Rect moved{-tile.x, -tile.y, width_, height_};
      SDL_RenderSetViewport(renderer_, &moved);
      draw();
    });
  }
  // Copies `area` (inside the surface) to or from ARGB8888 rows `pitch`
  // bytes apart. Reading leaves tiles not made as they are; writing makes
  // them. Both leave the render target on a tile.
  bool read(const SDL_Rect& area, Uint32* pixels, int pitch);
  bool write(const SDL_Rect& area, const Uint32* pixels, int pitch);
  // Calls copy(texture, from, to) for each tile made within `area`: `from`
  // in the tile's pixels, `to` the same pixels in the surface's.
  template <class Copy>
  void each_made(const SDL_Rect& area, Copy copy) const {
    for_tiles(area, [&](int index, const SDL_Rect& tile) {
      SDL_Texture* texture = tiles_[static_cast<std::size_t>(index)].get();
      if (!texture) return;
      SDL_Rect to;
      if (!SDL_IntersectRect(&area, &tile, &to)) return;
      const SDL_Rect from{to.x - tile.x, to.y - tile.y, to.w, to.h};
      copy(texture, from, to);
    });
  }
  // Bytes of pixels in the tiles made.
  std::size_t bytes() const;

 private:
  // Calls f(index, tile rect in surface pixels) for the tiles `area` reaches.
  template <class F>
  void for_tiles(const SDL_Rect& area, F f) const {
    const SDL_Rect whole{0, 0, width_, height_};
    SDL_Rect in;
    if (!SDL_IntersectRect(&area, &whole, &in)) return;
    for (int row = in.y / tile_; row <= (in.y + in.h - 1) / tile_; ++row)
      for (int col = in.x / tile_; col <= (in.x + in.w - 1) / tile_; ++col)
        f(row * columns_ + col, tile_rect(col, row));
  }
  // Calls f(texture, tile rect) for the tiles `area` reaches, making those
  // not made yet; false when one could not be made.
  template <class F>
  bool making_each(const SDL_Rect& area, F f) {
    bool ok = true;
    for_tiles(area, [&](int index, const SDL_Rect& tile) {
      if (SDL_Texture* texture = made(index, tile)) {
        f(texture, tile);
      } else {
        ok = false;
      }
    });
    return ok;
  }
  SDL_Rect tile_rect(int col, int row) const;
  SDL_Texture* made(int index, const SDL_Rect& tile);

  SDL_Renderer* renderer_;
  int width_, height_, tile_, columns_, rows_;
  Colour clear_colour_ = kBlack;
  std::uint8_t clear_alpha_ = 0;
  std::vector<TexturePtr> tiles_;  // row by row; null: not made, as the last clear left it
};

}  // namespace ts
