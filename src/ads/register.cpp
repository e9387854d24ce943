/*
 * Connects the kind names of the ads subsystem to the code that builds them, passing the build's
 * settings on to admob, the gate and the store buttons.
 */
#include "ads/register.hpp"

#include "ads/admob.hpp"
#include "ads/hide_banner.hpp"
#include "ads/load_banner.hpp"
#include "ads/parental_gate.hpp"
#include "ads/show_int_ad.hpp"
#include "ads/store_button.hpp"
#include "engine/kind.hpp"

namespace ts {

void register_ads_kinds(KindRegistry& kinds, const AdSettings& settings) {
  // The factory copies its three settings: `settings` may be the default argument's temporary,
  // gone once this call ends.
  kinds.add(kAdmobKind, [banner = settings.banner_id, interstitial = settings.interstitial_id,
                         interval = settings.interstitial_interval_seconds] {
    return std::make_unique<Admob>(banner, interstitial, interval);
  });
  kinds.add_class<LoadBanner>(kLoadBannerKind, "");
  kinds.add_class<HideBanner>(kHideBannerKind, "");
  kinds.add_class<ShowIntAd>(kShowIntAdKind, "");
  kinds.make_persistent(kAdmobKind);
  register_parental_gate(kinds, settings.parental_gate);
  register_store_buttons(kinds, settings);
}

}  // namespace ts
