// The off-screen drawing images of a renderer, known by id. Each is a
// TiledSurface plus the part of it that may hold pixels: outside that part
// it is still as a clear with alpha 0 left it, so drawing it blended changes
// nothing there and only that part needs copying.
#pragma once

#include <map>
#include <ostream>

#include <SDL.h>

#include "engine/colour.hpp"
#include "engine/services.hpp"
#include "platform/sdl/tiled_surface.hpp"

namespace ts {

class SurfaceStore {
 public:
  struct Surface {
    TiledSurface pixels;
    SDL_Rect painted{0, 0, 0, 0};
    // Widens the painted part by a drawing's bounds, a pixel more on every
    // side (the renderer rounds them to whole pixels), cut to the surface.
    void mark_painted(float x, float y, float w, float h);
    void mark_painted_all() { painted = SDL_Rect{0, 0, pixels.width(), pixels.height()}; }
  };

  SurfaceStore(SDL_Renderer* renderer, std::ostream& warnings) : renderer_(renderer), warnings_(warnings) {}

  // A new id; a surface with no pixels (a side of 0) is never made and does not exist.
  SurfaceId create(int width, int height, int tile_size);
  Surface* find(SurfaceId id);
  const Surface* find(SurfaceId id) const;
  bool exists(SurfaceId id) const { return surfaces_.count(id) != 0; }
  void clear(SurfaceId id, Colour colour, std::uint8_t alpha);
  void free(SurfaceId id) { surfaces_.erase(id); }
  // Every surface goes (the renderer lost its targets).
  void lose() { surfaces_.clear(); }
  // Says once a run that a tile could not be made: the tracer draws on its canvas every frame.
  void say_failure(const TiledSurface& surface);
  std::size_t bytes() const;

 private:
  SDL_Renderer* renderer_;
  std::ostream& warnings_;
  std::map<SurfaceId, Surface> surfaces_;
  SurfaceId next_ = 1;
  bool failure_said_ = false;
};

}  // namespace ts
