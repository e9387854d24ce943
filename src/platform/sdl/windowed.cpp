#include <iostream>

#include "platform/sdl/backend.hpp"

namespace ts {

int run_windowed(const WindowedOptions&, AppContent&) {
  std::cerr << "tracespell: the windowed mode is not built yet\n";
  return 1;
}

}  // namespace ts
