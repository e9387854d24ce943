// The rate, share and more-apps buttons on the main menu, as a child and a
// parent meet them: the addresses handed over, the one-shot wiggle, and the
// parental gate in both of its settings.
#include <gtest/gtest.h>

#include "ads/parental_gate.hpp"
#include "ads/settings.hpp"
#include "support/harness.hpp"

namespace ts::test {
namespace {

// What one button hands to the system: the log record's type and its key.
struct ButtonCase {
  const char* kind;
  const char* record;
  const char* key;
};
const ButtonCase kButtons[] = {
    {"obj_rate_btn", "open_url", "url"},
    {"obj_share_btn", "share", "text"},
    {"obj_more_apps", "open_url", "url"},
};

std::vector<nlohmann::json> handed(const ts::test::Run& r) {
  std::vector<nlohmann::json> out;
  for (auto& rec : r.records())
    if (rec["type"] == "open_url" || rec["type"] == "share") out.push_back(rec);
  return out;
}

long frame_now(ts::test::Run& r) { return r.world().frame(); }

// The app with the parental gate set either way, whatever this build's default.
AppContent& app_with_gate(bool gate) {
  auto load = [](bool on) {
    AdSettings settings = AdSettings::from_build();
    settings.parental_gate = on;
    return load_app(TRACESPELL_TEST_ASSETS, settings);
  };
  static std::unique_ptr<AppContent> open = load(false), gated = load(true);
  return gate ? *gated : *open;
}
AppContent& gated_app() { return app_with_gate(true); }

TEST(StoreButtons, HandOverTheStoreAddressesExactly) {
  const AdSettings build = AdSettings::from_build();
  const std::string expected[] = {build.store_page_address + "&hl=en", build.store_page_address,
                                  build.developer_page_address};
  for (size_t i = 0; i < std::size(kButtons); ++i) {
    const ButtonCase& b = kButtons[i];
    SCOPED_TRACE(b.kind);
    ts::test::Run r(app_with_gate(false), "rm_menu");
    r.script(std::string("tap ") + b.kind + "\nframes 30");
    const auto out = handed(r);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]["type"], b.record);
    EXPECT_EQ(out[0][b.key], expected[i]);
    EXPECT_EQ(r.rooms(), std::vector<std::string>{"rm_menu"}) << "the app stays in its room";
  }
}

TEST(StoreButtons, RateAddsHlEnAfterTheIdAndShareNeverCarriesIt) {
  EXPECT_EQ(rate_address("https://play.google.com/store/apps/details?id=org.example.app"),
            "https://play.google.com/store/apps/details?id=org.example.app&hl=en");
  const AdSettings build = AdSettings::from_build();
  EXPECT_EQ(build.store_page_address.find("hl="), std::string::npos);
}

TEST(StoreButtons, TapsDuringTheFirstWiggleClickButActOnce) {
  for (const ButtonCase& b : kButtons) {
    SCOPED_TRACE(b.kind);
    ts::test::Run r(app_with_gate(false), "rm_menu");
    const std::string tap = std::string("tap ") + b.kind + "\n";
    r.script(tap);
    const long first = frame_now(r);  // the frame of the release
    r.script("frames 4\n" + tap + "frames 6\n" + tap + "frames 30");
    EXPECT_EQ(r.sound_frames("snd_button").size(), 3u);
    const auto out = handed(r);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]["frame"], first + 19) << "in the 20th step of the wiggle, the tap's own step the first";
  }
}

TEST(StoreButtons, ALaterTapActsAtOnceWithoutAWiggle) {
  for (const ButtonCase& b : kButtons) {
    SCOPED_TRACE(b.kind);
    ts::test::Run r(app_with_gate(false), "rm_menu");
    const std::string tap = std::string("tap ") + b.kind + "\n";
    r.script(tap + "frames 60\n" + tap);
    const long second = frame_now(r);
    const auto out = handed(r);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1]["frame"], second);
    EXPECT_EQ(r.sound_frames("snd_button").back(), second);
    Instance* button = r.world().find(b.kind, 0);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->xscale, 1);
    EXPECT_EQ(button->yscale, 1);
  }
}

constexpr long kHold = 180;  // three seconds at the menu's 60 frames a second

// A gated run in rm_menu with the first tap's wiggle over and the gate up.
struct GatedRun {
  explicit GatedRun(const char* kind) : r(gated_app(), "rm_menu"), kind(kind) {
    r.script(std::string("tap ") + kind + "\nframes 19");
  }
  int gates() { return r.world().count(kParentalGateKind); }
  std::string press_on_gate() {
    Instance* gate = r.world().find(kParentalGateKind, 0);
    return "pointer " + std::to_string(gate->x) + " " + std::to_string(gate->y) + "\ndown\n";
  }
  ts::test::Run r;
  const char* kind;
};

TEST(ParentalGate, HoldingThreeSecondsOpensTheLinkOnce) {
  for (const ButtonCase& b : kButtons) {
    SCOPED_TRACE(b.kind);
    GatedRun g(b.kind);
    ASSERT_EQ(g.gates(), 1) << "the wiggle ends in the gate, not the link";
    EXPECT_TRUE(handed(g.r).empty());
    g.r.script(g.press_on_gate() + "frames " + std::to_string(kHold - 1));
    EXPECT_TRUE(handed(g.r).empty()) << "one frame short of three seconds";
    g.r.script("frames 1");
    const auto out = handed(g.r);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]["type"], b.record);
    EXPECT_EQ(g.gates(), 0);
    // Letting go afterwards is the end of the hold, not a new tap.
    const size_t clicks = g.r.sound_frames("snd_button").size();
    g.r.script("frames 30\nup\nframes 30");
    EXPECT_EQ(g.r.sound_frames("snd_button").size(), clicks);
    EXPECT_EQ(g.gates(), 0);
    EXPECT_EQ(handed(g.r).size(), 1u);
  }
}

TEST(ParentalGate, LettingGoEarlyOrSlidingOffCancels) {
  struct Case {
    const char* name;
    std::string after_press;
  };
  const Case cases[] = {
      {"let go", "frames 170\nup\nframes 1"},
      {"slid off", "frames 100\npointer 960 400\nframes 200\nup\nframes 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GatedRun g("obj_rate_btn");
    g.r.script(g.press_on_gate() + c.after_press);
    EXPECT_EQ(g.gates(), 0);
    g.r.script("frames 600");
    EXPECT_TRUE(handed(g.r).empty());
  }
}

TEST(ParentalGate, AGateNobodyPressesCloses) {
  GatedRun g("obj_more_apps");
  g.r.frames(5 * 60 - 1);
  EXPECT_EQ(g.gates(), 1);
  g.r.frames(1);
  EXPECT_EQ(g.gates(), 0);
  EXPECT_TRUE(handed(g.r).empty());
}

TEST(ParentalGate, ShortPressesDoNotAddUp) {
  // A child tapping about: quick taps on the buttons and their gates, and
  // presses shorter than three seconds, for a minute.
  ts::test::Run r(gated_app(), "rm_menu");
  for (int i = 0; i < 60; ++i) {
    const char* kind = kButtons[i % 3].kind;
    r.script(std::string("tap ") + kind + "\nframes " + std::to_string(7 + (i * 13) % 40));
    if (i % 5 == 0) r.script("down\nframes " + std::to_string(30 + (i * 17) % 140) + "\nup\nframes 3");
  }
  EXPECT_TRUE(handed(r).empty());
}

TEST(ParentalGate, ALaterTapOpensTheGateAtOnce) {
  GatedRun g("obj_share_btn");
  g.r.script(g.press_on_gate() + "frames " + std::to_string(kHold) + "\nup\nframes 60\ntap obj_share_btn");
  EXPECT_EQ(g.gates(), 1);
  EXPECT_EQ(handed(g.r).size(), 1u);
  g.r.script(g.press_on_gate() + "frames " + std::to_string(kHold));
  EXPECT_EQ(handed(g.r).size(), 2u);
}

}  // namespace
}  // namespace ts::test
