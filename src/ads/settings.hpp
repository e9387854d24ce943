// The build settings of the ad and store kinds (cmake/Settings.cmake), read
// once when the kinds are registered. Tests register the kinds with other
// values, e.g. the parental gate switched on.
#pragma once

#include <string>

namespace ts {

struct AdSettings {
  std::string banner_id;               // BANNER_ID
  std::string interstitial_id;         // INTERSTITIAL_ID
  std::string store_page_address;      // the app's own page in the store
  std::string developer_page_address;  // the maker's developer page
  bool parental_gate = true;           // PARENTAL_GATE: store actions wait behind the parental gate
  int interstitial_interval_seconds = 180;  // INTERSTITIAL_INTERVAL: the least play between two interstitials

  // The values this build was configured with.
  static AdSettings from_build();
};

// The address the rate button opens: the store page with the query key hl set
// to "en" right after the id, so the page comes up in English whatever the
// device's language.
std::string rate_address(const std::string& store_page_address);

}  // namespace ts
