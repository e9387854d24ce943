// admob: sets the ad service up when it is created and answers the service's
// events. Every creation runs the whole set-up again. The kind lives across
// rooms: the world creates it when a run starts, whatever the start room,
// before any other instance, so the set-up (and with it the child-directed
// marking) comes before every other ad call, once per run, and the service's
// events are answered in every room.
//
// It also keeps the interstitials apart: one may be shown only when the
// build's minimum interval of play has passed since the last one (or since
// the start of the run).
#pragma once

#include <string>

#include "engine/instance.hpp"

namespace ts {

inline constexpr const char* kAdmobKind = "admob";
// Every ad request is treated as directed at children (COPPA).
inline constexpr int kChildDirected = 1;
// The text the service's events carry under "type"; compared exactly.
inline constexpr const char* kAdServiceType = "AdMob";
// The prefix of the one log line the app writes.
inline constexpr const char* kAdLogPrefix = "Admob: ";

class Admob final : public Instance {
 public:
  Admob(std::string banner_id, std::string interstitial_id, int interstitial_interval_seconds)
      : banner_id_(std::move(banner_id)),
        interstitial_id_(std::move(interstitial_id)),
        interval_seconds_(interstitial_interval_seconds) {}

  void on_create() override;
  void on_async(const EventMap& map) override;
  long quiet_frames() const override { return kQuietForever; }

  // True when the minimum interval has passed since the last interstitial.
  bool interstitial_due() const;
  // Tells it an interstitial was shown now.
  void interstitial_shown();

 private:
  std::string banner_id_;        // the build's units, used on Android only
  std::string interstitial_id_;
  int interval_seconds_;
  long last_shown_frame_ = 0;    // the frame of the last interstitial, or of the set-up
};

}  // namespace ts
