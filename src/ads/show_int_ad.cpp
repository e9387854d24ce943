#include "ads/show_int_ad.hpp"

#include "engine/world.hpp"

namespace ts {

void ShowIntAd::on_create() {
  AdService& ads = world().ads();
  if (ads.is_interstitial_loaded()) {
    ads.show_interstitial();
  } else {
    ads.load_interstitial();
  }
}

}  // namespace ts
