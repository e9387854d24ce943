// obj_show_int_ad asks the service each time: it shows a ready interstitial,
// and otherwise asks for one and shows nothing.
#include <gtest/gtest.h>

#include "ads/show_int_ad.hpp"
#include "ad_log.hpp"

namespace ts::test {
namespace {

using Calls = std::vector<std::string>;

TEST(ShowIntAd, ShowsWhenReadyElseAsksForOne) {
  // What the service answers, and the calls one creation then makes. The
  // service here stays as the script says, so the answers are set each time.
  struct Step {
    const char* service;
    Calls calls;
  };
  const Step steps[] = {
      {"none", {"is_interstitial_loaded", "load_interstitial"}},
      {"ready", {"is_interstitial_loaded", "show_interstitial"}},
      {"none", {"is_interstitial_loaded", "load_interstitial"}},
      {"ready", {"is_interstitial_loaded", "show_interstitial"}},
  };
  ts::test::Run r;
  r.frames(1);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.service);
    const size_t before = ad_calls(r).size();
    r.script(std::string("interstitial ") + step.service);
    r.world().create(kShowIntAdKind, 0, 0);
    const Calls all = ad_calls(r);
    EXPECT_EQ(Calls(all.begin() + static_cast<long>(before), all.end()), step.calls);
  }
}

TEST(ShowIntAd, ActsWhenItsRoomStarts) {
  // The first page of a section holds one, beside the banner.
  ts::test::Run r("rm_numbers_menu_01");
  const Calls calls = ad_calls(r);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0], "create_banner");
  EXPECT_EQ(Calls(calls.begin() + 1, calls.end()), (Calls{"is_interstitial_loaded", "load_interstitial"}));
  for (auto& rec : r.records("ad")) EXPECT_EQ(rec["frame"], 0);
  EXPECT_EQ(r.records("ad")[0]["args"], nlohmann::json::array({0, 0}));
}

}  // namespace
}  // namespace ts::test
