// Interstitials that never chase a child's taps: only on opening a section
// from the main menu, a second after the tap with no finger down, and at most
// one per minimum interval of play. Driven through the real world with the
// section buttons and page tabs, as a child taps them.
#include <gtest/gtest.h>

#include <algorithm>

#include "ad_app.hpp"
#include "ad_log.hpp"
#include "ads/show_int_ad.hpp"

namespace ts::test {
namespace {

using Calls = std::vector<std::string>;
constexpr long kSecond = 60;
constexpr long kInterval = 180 * kSecond;  // the build's default minimum interval

// The ad calls from the given record on, with their frames.
struct Call {
  long frame;
  std::string call;
};
std::vector<Call> interstitial_calls(const Run& r) {
  std::vector<Call> out;
  for (auto& rec : r.records("ad")) {
    const std::string call = rec["call"];
    if (call == "is_interstitial_loaded" || call == "show_interstitial" || call == "load_interstitial")
      out.push_back({rec["frame"].get<long>(), call});
  }
  return out;
}
long release_frame(Run& r) { return r.world().last_release_frame(); }

TEST(Interstitial, OnlyWhenASectionIsOpenedFromTheMainMenu) {
  // Each route into a first page: how the child got there, and whether the
  // page asks about an interstitial. Played past the interval, one ready.
  struct Route {
    const char* name;
    const char* start;
    const char* taps;
    bool asks;
  };
  const Route routes[] = {
      {"section button", "rm_menu", "tap obj_menu_btn_numbers", true},
      {"section button, words", "rm_menu", "tap obj_menu_btn_spellings", true},
      {"the page's own, current tab", "rm_numbers_menu_01", "tap obj_home_btn_1_to_20", false},
      {"the first tab from the second page", "rm_alphabet_caps_menu_02", "tap obj_home_btn_caps_a_to_t", false},
      {"started on the page", "rm_alphabet_small_menu_01", "frames 1", false},
  };
  for (const Route& route : routes) {
    SCOPED_TRACE(route.name);
    ts::test::Run r(route.start);
    r.script("interstitial ready\nframes " + std::to_string(kInterval) + "\n" + route.taps + "\nframes 200");
    const auto calls = interstitial_calls(r);
    if (route.asks) {
      ASSERT_EQ(calls.size(), 2u);
      EXPECT_EQ(calls[0].call, "is_interstitial_loaded");
      EXPECT_EQ(calls[1].call, "show_interstitial");
      EXPECT_EQ(calls[1].frame, calls[0].frame);
    } else {
      EXPECT_TRUE(calls.empty());
    }
  }
}

TEST(Interstitial, ASecondAfterTheTapAndNeverUnderAFinger) {
  struct Case {
    const char* name;
    const char* after_tap;  // from the release of the section button's tap
    long expected;          // frames from that release to the ad calls, or -1: from the last release
  };
  const Case cases[] = {
      {"finger up", "frames 200", kSecond},
      // The finger comes down again beside the page's buttons.
      {"finger down again before the second is over and held",
       "frames 40\npointer 1700 1000\ndown\nframes 100\nup\nframes 200", -1},
      {"quick taps on the page",
       "frames 30\npointer 1700 1000\ndown\nframes 2\nup\nframes 30\ndown\nframes 2\nup\nframes 200", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ts::test::Run r("rm_menu");
    r.script("interstitial ready\nframes " + std::to_string(kInterval) + "\ntap obj_menu_btn_caps");
    const long tap_release = release_frame(r);
    r.script(c.after_tap);
    const auto calls = interstitial_calls(r);
    ASSERT_EQ(calls.size(), 2u);
    const long from = c.expected < 0 ? release_frame(r) : tap_release;
    EXPECT_EQ(calls[0].frame, from + kSecond) << "a second after the last release";
    EXPECT_EQ(calls[1].call, "show_interstitial");
    if (c.expected < 0) {
      EXPECT_GT(from, tap_release);
    }
  }
}

TEST(Interstitial, AtMostOnePerIntervalOverASessionOfTabTaps) {
  // Twenty minutes of a child going back and forth: the main menu, a section,
  // its tabs (the current one included), home again, quickly; an ad is always
  // ready. Interstitials come only past the interval, counted from the start
  // and from the last one; the rest of the calls keep their order.
  ts::test::Run r("rm_menu");
  r.script("interstitial ready");
  const char* const rounds[][4] = {
      {"obj_menu_btn_numbers", "obj_home_btn_1_to_20", "obj_home_btn_21_to_40", "obj_home_btn_1_to_20"},
      {"obj_menu_btn_caps", "obj_home_btn_caps_a_to_t", "obj_home_btn_caps_u_to_z", "obj_home_btn_caps_a_to_t"},
      {"obj_menu_btn_small", "obj_home_btn_small_u_to_z", "obj_home_btn_small_a_to_t", "obj_home_btn_small_a_to_t"},
      {"obj_menu_btn_spellings", "obj_home_btn_spellings_01", "obj_home_btn_spellings_02", "obj_home_btn_spellings_01"},
  };
  int round = 0;
  while (r.world().frame() < 20 * 60 * kSecond) {
    const auto& taps = rounds[round++ % 4];
    // A look at the opened section's page, then its tabs in quick taps.
    r.script(std::string("tap ") + taps[0] + "\nframes 90");
    for (int t = 1; t < 4; ++t) r.script(std::string("tap ") + taps[t] + "\nframes 21");
    r.script("frames " + std::to_string(30 + (round * 37) % 400) + "\ntap obj_menu_btn\nframes 21");
  }
  const auto calls = interstitial_calls(r);
  std::vector<long> shown;
  for (size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].call == "show_interstitial") {
      shown.push_back(calls[i].frame);
      ASSERT_GT(i, 0u);
      EXPECT_EQ(calls[i - 1].call, "is_interstitial_loaded");
    }
  }
  ASSERT_GE(shown.size(), 4u);
  EXPECT_LE(shown.size(), 6u);
  EXPECT_GE(shown[0], kInterval);
  for (size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i] - shown[i - 1], kInterval);
  const long asked = std::count_if(calls.begin(), calls.end(), [](const Call& c) { return c.call == "is_interstitial_loaded"; });
  EXPECT_GT(asked, static_cast<long>(shown.size())) << "most section openings come within the interval";
}

TEST(Interstitial, AsksForOneWhenNoneIsReadyEvenWithinTheInterval) {
  ts::test::Run r("rm_menu");
  r.script("tap obj_menu_btn_numbers\nframes 100\ntap obj_menu_btn\nframes 30\ninterstitial ready\n"
           "tap obj_menu_btn_numbers\nframes 100");
  const auto calls = interstitial_calls(r);
  Calls names;
  for (const Call& c : calls) names.push_back(c.call);
  // None ready: ask for one. Then one is ready, but the interval since the
  // start has not passed: nothing is shown.
  EXPECT_EQ(names, (Calls{"is_interstitial_loaded", "load_interstitial", "is_interstitial_loaded"}));
}

TEST(Interstitial, TheIntervalIsABuildSetting) {
  ts::test::Run r(app_with(true, 10), "rm_menu");
  r.script("interstitial ready\nframes 600\ntap obj_menu_btn_numbers\nframes 100\ntap obj_menu_btn\nframes 30\n"
           "tap obj_menu_btn_numbers\nframes 100\ntap obj_menu_btn\nframes 500\ntap obj_menu_btn_numbers\nframes 100");
  Calls names;
  for (const Call& c : interstitial_calls(r)) names.push_back(c.call);
  EXPECT_EQ(names, (Calls{"is_interstitial_loaded", "show_interstitial", "is_interstitial_loaded",
                          "is_interstitial_loaded", "show_interstitial"}));
}

TEST(Interstitial, NoneWhenTheChildLeavesWithinTheSecond) {
  ts::test::Run r("rm_menu");
  r.script("interstitial ready\nframes " + std::to_string(kInterval) +
           "\ntap obj_menu_btn_numbers\nframes 25\ntap obj_numbers_btn_1\nframes 100");
  EXPECT_TRUE(interstitial_calls(r).empty());
}

}  // namespace
}  // namespace ts::test
