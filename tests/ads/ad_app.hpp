// The real app loaded with the ad settings a test needs, whatever this
// build's own: the parental gate on or off, another minimum interval between
// interstitials. Each combination loads once per test program.
#pragma once

#include <map>
#include <memory>
#include <utility>

#include "ads/settings.hpp"
#include "support/harness.hpp"

namespace ts::test {

inline AppContent& app_with(bool parental_gate, int interstitial_interval_seconds = 180) {
  static std::map<std::pair<bool, int>, std::unique_ptr<AppContent>> loaded;
  auto& slot = loaded[{parental_gate, interstitial_interval_seconds}];
  if (!slot) {
    AdSettings settings = AdSettings::from_build();
    settings.parental_gate = parental_gate;
    settings.interstitial_interval_seconds = interstitial_interval_seconds;
    slot = load_app(TRACESPELL_TEST_ASSETS, settings);
  }
  return *slot;
}

}  // namespace ts::test
