#include "platform/sdl/sdl_system.hpp"

#include <SDL.h>

#include <iostream>

namespace ts {

void SdlSystem::open_url(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) std::cerr << "tracespell: cannot open " << url << ": " << SDL_GetError() << "\n";
}

void SdlSystem::share(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) != 0)
    std::cerr << "tracespell: cannot put the shared text on the clipboard: " << SDL_GetError() << "\n";
}

}  // namespace ts
