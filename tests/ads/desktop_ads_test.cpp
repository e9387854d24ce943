// The desktop's ad service in a real world, delivered the way the windowed
// loop does: it answers the set-up with one "initialize", never has an
// interstitial ready, and the app runs on undisturbed.
#include <gtest/gtest.h>

#include "engine/null_services.hpp"
#include "ads/show_int_ad.hpp"
#include "platform/desktop/desktop_ads.hpp"
#include "support/harness.hpp"

namespace ts::test {
namespace {

class Lines final : public DebugLog {
 public:
  void line(const std::string& text) override { lines.push_back(text); }
  std::vector<std::string> lines;
};

TEST(DesktopAds, SendsInitializeOnceAndNeverHasAnInterstitial) {
  DesktopAdService ads;
  Lines debug;
  Services services;
  services.ads = &ads;
  services.debug = &debug;
  NullServices nulls;
  World world(app().kinds, app().sprites, app().rooms, nulls.fill(services));
  world.start();
  int delivered = 0;
  for (int f = 0; f < 200; ++f) {
    for (const EventMap& e : ads.take_events()) {
      world.deliver_async(e);
      ++delivered;
    }
    world.run_frame();
    if (f == 5) world.create("admob", 0, 0);  // a second set-up finds the service running
  }
  EXPECT_EQ(delivered, 1);
  EXPECT_EQ(debug.lines, std::vector<std::string>{R"(Admob: {"event":"initialize","type":"AdMob"})"});
  EXPECT_EQ(world.room_name(), "rm_menu");
  EXPECT_FALSE(ads.is_interstitial_loaded());
}

}  // namespace
}  // namespace ts::test
