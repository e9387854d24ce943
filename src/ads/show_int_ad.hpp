// obj_show_int_ad: stands on the first page of each section and shows an
// interstitial when the child opens the section from the main menu, never
// when moving between the section's own pages (or at the start of a run).
// It waits until the finger has been up for a second since the tap that led
// here, so the ad never comes under a tapping finger; then it asks the
// service whether one is ready and shows it if the minimum interval of play
// since the last one has passed (admob keeps that), or asks for one when none
// is ready. The readiness itself is asked of the service each time.
#pragma once

#include "engine/instance.hpp"

namespace ts {

inline constexpr const char* kShowIntAdKind = "obj_show_int_ad";
// The least time between the release of a tap and an interstitial.
inline constexpr double kInterstitialAfterTapSeconds = 1;

class ShowIntAd final : public Instance {
 public:
  void on_create() override;
  void on_step() override;
  // Waiting, it acts in the first frame a second after the last release.
  long quiet_frames() const override;

 private:
  long after_tap() const;
  bool waiting_ = false;
};

}  // namespace ts
