/*
 * Keeps off-screen surfaces by id, each with the rectangle that may hold pixels. Ids count up and
 * are not used again, so find() gives null for a freed one. Drawings only widen the rectangle; a
 * clear sets it anew.
 */
#include "platform/sdl/surface_store.hpp"

#include <algorithm>
#include <cmath>

namespace ts {

void SurfaceStore::Surface::mark_painted(float x, float y, float w, float h) {
  // With x = 10.2 and w = 5.5, the edges 10.2 and 15.7 become 9 and 17, so columns 9 to 16 are
  // marked.
  const int x0 = std::max(0, static_cast<int>(std::floor(x)) - 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(y)) - 1);
  const int x1 = std::min(pixels.width(), static_cast<int>(std::ceil(x + w)) + 1);
  const int y1 = std::min(pixels.height(), static_cast<int>(std::ceil(y + h)) + 1);
  // A drawing wholly off the surface changes nothing.
  if (x1 <= x0 || y1 <= y0) return;
  const SDL_Rect add{x0, y0, x1 - x0, y1 - y0};
  if (SDL_RectEmpty(&painted)) {
    painted = add;
  } else {
    SDL_UnionRect(&painted, &add, &painted);
  }
}

SurfaceId SurfaceStore::create(int width, int height, int tile_size) {
  const SurfaceId id = next_++;
  // The id is used up all the same, and later calls with it find no surface.
  if (width <= 0 || height <= 0) return id;
  surfaces_.emplace(id, Surface{TiledSurface(renderer_, width, height, tile_size)});
  return id;
}

SurfaceStore::Surface* SurfaceStore::find(SurfaceId id) {
  const auto it = surfaces_.find(id);
  return it == surfaces_.end() ? nullptr : &it->second;
}

const SurfaceStore::Surface* SurfaceStore::find(SurfaceId id) const {
  const auto it = surfaces_.find(id);
  return it == surfaces_.end() ? nullptr : &it->second;
}

void SurfaceStore::clear(SurfaceId id, Colour colour, std::uint8_t alpha) {
  Surface* s = find(id);
  if (!s) return;
  s->pixels.clear(colour, alpha);
  // Any other alpha leaves pixels everywhere, so the whole surface counts as painted.
  s->painted = alpha == 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{0, 0, s->pixels.width(), s->pixels.height()};
}

void SurfaceStore::say_failure(const TiledSurface& s) {
  if (!failure_said_)
    warnings_ << "tracespell: cannot make a tile of a " << s.width() << " x " << s.height()
              << " surface: " << SDL_GetError() << "\n";
  failure_said_ = true;
}

std::size_t SurfaceStore::bytes() const {
  std::size_t n = 0;
  for (const auto& [id, s] : surfaces_) n += s.pixels.bytes();
  return n;
}

}  // namespace ts
