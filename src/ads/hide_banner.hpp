// hide_banner: hides the banner when it is created (its room starts). Only the
// next load_banner brings a banner back.
#pragma once

#include "engine/instance.hpp"

namespace ts {

inline constexpr const char* kHideBannerKind = "hide_banner";

class HideBanner final : public Instance {
 public:
  void on_create() override;
  long quiet_frames() const override { return kQuietForever; }
};

}  // namespace ts
