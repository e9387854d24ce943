#include "engine/services.hpp"

#include <chrono>

namespace ts {

std::uint64_t Clock::seed() const {
  if (fixed_) return *fixed_;
  return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
         static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace ts
