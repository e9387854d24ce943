// load_banner: creates the banner when it is created (its room starts).
#pragma once

#include "engine/instance.hpp"

namespace ts {

inline constexpr const char* kLoadBannerKind = "load_banner";
// The extension's own codes for the banner's size and place; always 0 and 0.
inline constexpr int kBannerType = 0;
inline constexpr int kBannerSecondCode = 0;

class LoadBanner final : public Instance {
 public:
  void on_create() override;
  long quiet_frames() const override { return kQuietForever; }
};

}  // namespace ts
