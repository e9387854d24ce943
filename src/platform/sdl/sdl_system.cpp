#include "platform/sdl/sdl_system.hpp"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>

namespace ts {

namespace {

// On Linux SDL hands the address to xdg-open in a child process and reports
// success whether or not there is one to run: look for it first, so that a
// missing one is said rather than the button doing nothing.
bool has_xdg_open() {
#if defined(__linux__)
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "");
  std::error_code ec;
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && std::filesystem::exists(std::filesystem::path(dir) / "xdg-open", ec)) return true;
  return false;
#else
  return true;
#endif
}

}  // namespace

void SdlSystem::open_url(const std::string& url) {
  if (!has_xdg_open()) {
    std::cerr << "tracespell: cannot open " << url << ": xdg-open is not installed (Debian package xdg-utils)\n";
    return;
  }
  if (SDL_OpenURL(url.c_str()) != 0) std::cerr << "tracespell: cannot open " << url << ": " << SDL_GetError() << "\n";
}

void SdlSystem::share(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) != 0)
    std::cerr << "tracespell: cannot put the shared text on the clipboard: " << SDL_GetError() << "\n";
}

}  // namespace ts
