/*
 * Gives each new instance at most one try at an interstitial, and only in a room entered from the
 * menu.
 */
#include "ads/show_int_ad.hpp"

#include <algorithm>

#include "ads/admob.hpp"
#include "engine/world.hpp"
#include "flow/rooms.hpp"

namespace ts {

void ShowIntAd::on_create() {
  const RoomId before = world().previous_room();
  waiting_ = before != kNoRoom && world().rooms().at(before).name == kMenuRoom;
}

long ShowIntAd::after_tap() const {
  return static_cast<long>(kInterstitialAfterTapSeconds * world().room_speed());
}

long ShowIntAd::quiet_frames() const {
  // At 60 frames a second, released in frame 100: 100 + 60 - 100 - 1 = 59 quiet frames, then it
  // acts in frame 160.
  if (!waiting_) return kQuietForever;
  return std::max(0L, world().last_release_frame() + after_tap() - world().frame() - 1);
}

void ShowIntAd::on_step() {
  if (!waiting_) return;
  const Pointer& p = world().pointer();
  if (p.held || world().frame() - world().last_release_frame() < after_tap()) return;
  // Cleared before any outcome is known, so an ad requested below is not shown by this instance.
  waiting_ = false;
  // Without admob the service was never set up for children: no request.
  auto* admob = static_cast<Admob*>(world().find(kAdmobKind, 0));
  if (!admob) return;
  AdService& ads = world().ads();
  if (ads.is_interstitial_loaded()) {
    if (!admob->interstitial_due()) return;
    ads.show_interstitial();
    admob->interstitial_shown();
  } else {
    ads.load_interstitial();
  }
}

}  // namespace ts
