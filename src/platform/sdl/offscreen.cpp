// The renderer of `--headless --render` and of the tests: SDL's software
// renderer over a memory surface. It needs no video driver and no display,
// and its pixels are the ones a window's software renderer draws.
#include <SDL_image.h>

#include <iostream>
#include <stdexcept>

#include "platform/sdl/backend.hpp"
#include "platform/sdl/sdl_graphics.hpp"

namespace ts {

std::unique_ptr<SdlGraphics> make_offscreen_sdl_graphics(const std::string& assets_dir, std::ostream& warnings) {
  IMG_Init(IMG_INIT_PNG);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) throw std::runtime_error(std::string("cannot make an offscreen image: ") + SDL_GetError());
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    SDL_FreeSurface(surface);
    throw std::runtime_error(std::string("cannot start the software renderer: ") + SDL_GetError());
  }
  return std::make_unique<SdlGraphics>(renderer, assets_dir, warnings, surface);
}

std::unique_ptr<Graphics> make_offscreen_graphics(const SpriteTable&, const std::string& assets_dir) {
  return make_offscreen_sdl_graphics(assets_dir, std::cerr);
}

}  // namespace ts
