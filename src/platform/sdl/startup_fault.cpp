#include "platform/sdl/startup_fault.hpp"

#include <iostream>
#include <string_view>

namespace ts {

void show_startup_fault(const std::string& text, SDL_Window* window) {
  std::cerr << text;
  if (text.empty() || SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  // SDL's own drivers without a display have nowhere to show a box.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy") return;
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, kStartupFaultTitle, text.c_str(), window);
}

}  // namespace ts
