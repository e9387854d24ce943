#include "ads/register.hpp"

#include "ads/admob.hpp"
#include "ads/hide_banner.hpp"
#include "ads/load_banner.hpp"
#include "ads/parental_gate.hpp"
#include "ads/reset_progress_button.hpp"
#include "ads/show_int_ad.hpp"
#include "ads/store_button.hpp"
#include "engine/kind.hpp"

namespace ts {

void register_ads_kinds(KindRegistry& kinds, const AdSettings& settings) {
  kinds.add(kAdmobKind, [banner = settings.banner_id, interstitial = settings.interstitial_id] {
    return std::make_unique<Admob>(banner, interstitial);
  });
  kinds.add_class<LoadBanner>(kLoadBannerKind, "");
  kinds.add_class<HideBanner>(kHideBannerKind, "");
  kinds.add_class<ShowIntAd>(kShowIntAdKind, "");
  kinds.add(kParentalGateKind, [] { return std::make_unique<ParentalGate>(); }, kParentalGateSprite, "",
            kParentalGateDepth);
  register_store_buttons(kinds, settings);
  register_reset_progress_button(kinds);
}

}  // namespace ts
