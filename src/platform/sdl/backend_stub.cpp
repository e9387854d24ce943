/*
 * Stands in for the SDL backend: making offscreen graphics throws, while running windowed prints a
 * message and returns 1.
 */
#include <iostream>
#include <stdexcept>

#include "platform/sdl/backend.hpp"

namespace ts {

std::unique_ptr<Graphics> make_offscreen_graphics(const SpriteTable&, const std::string&) {
  throw std::runtime_error("rendering is not built yet");
}

int run_windowed(const WindowedOptions&, AppContent&) {
  std::cerr << "tracespell: the windowed mode is not built yet\n";
  return 1;
}

}  // namespace ts
