// An RGB colour.
#pragma once

#include <cstdint>

namespace ts {

// Holds eight-bit channels without alpha, compared channel by channel; a default-constructed value
// equals kBlack.
struct Colour {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  bool operator==(const Colour&) const = default;
};

inline constexpr Colour kWhite{255, 255, 255};
inline constexpr Colour kBlack{0, 0, 0};

}  // namespace ts
