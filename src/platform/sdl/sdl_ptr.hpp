// Owning handles of SDL objects. Each frees its object with SDL's own
// destroy function when it goes out of scope, so that no path out of a
// function, and no reset of a cache, can forget one.
#pragma once

#include <memory>

#include <SDL.h>

namespace ts {

template <auto Destroy>
struct SdlDestroy {
  template <class T>
  void operator()(T* object) const {
    if (object) Destroy(object);
  }
};

using TexturePtr = std::unique_ptr<SDL_Texture, SdlDestroy<SDL_DestroyTexture>>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlDestroy<SDL_FreeSurface>>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlDestroy<SDL_DestroyRenderer>>;
using WindowPtr = std::unique_ptr<SDL_Window, SdlDestroy<SDL_DestroyWindow>>;

}  // namespace ts
