#include "ads/settings.hpp"

namespace ts {

AdSettings AdSettings::from_build() {
  AdSettings s;
  s.banner_id = TRACESPELL_BANNER_ID;
  s.interstitial_id = TRACESPELL_INTERSTITIAL_ID;
  s.store_page_address = TRACESPELL_STORE_PAGE_ADDRESS;
  s.developer_page_address = TRACESPELL_DEVELOPER_PAGE_ADDRESS;
  s.parental_gate = TRACESPELL_PARENTAL_GATE != 0;
  s.interstitial_interval_seconds = TRACESPELL_INTERSTITIAL_INTERVAL;
  return s;
}

std::string rate_address(const std::string& store_page_address) {
  // Configure accepts only .../store/apps/details?id=PACKAGE: id is the one
  // and last key, so hl follows it at the end.
  return store_page_address + "&hl=en";
}

}  // namespace ts
