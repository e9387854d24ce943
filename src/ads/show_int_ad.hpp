// obj_show_int_ad: when created, shows the interstitial if the service has one
// ready, and otherwise asks for one (nothing is shown this time). The app keeps
// no ad state: readiness is asked of the service each time.
#pragma once

#include "engine/instance.hpp"

namespace ts {

inline constexpr const char* kShowIntAdKind = "obj_show_int_ad";

class ShowIntAd final : public Instance {
 public:
  void on_create() override;
};

}  // namespace ts
