// admob: sets the ad service up when it is created and answers the service's
// events. Every creation runs the whole set-up again.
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
  Admob(std::string banner_id, std::string interstitial_id)
      : banner_id_(std::move(banner_id)), interstitial_id_(std::move(interstitial_id)) {}

  void on_create() override;
  void on_async(const EventMap& map) override;

 private:
  std::string banner_id_;        // the build's units, used on Android only
  std::string interstitial_id_;
};

}  // namespace ts
