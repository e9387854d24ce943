// The rate, share and more-apps buttons on the main menu, with the parental
// gate switched off (development builds): the addresses handed over and the
// one-shot wiggle. The gate in front of them: parental_gate_test.cpp.
#include <gtest/gtest.h>

#include "ad_app.hpp"
#include "ads/settings.hpp"

namespace ts::test {
namespace {

// What one button hands to the system: the log record's type and its key.
struct ButtonCase {
  // The object name, used both in the tap script line and to find the button in the world.
  const char* kind;
  const char* record;
  const char* key;
};
// The order matters: the address test pairs each entry with the expected address at the same
// index.
const ButtonCase kButtons[] = {
    {"obj_rate_btn", "open_url", "url"},
    {"obj_share_btn", "share", "text"},
    {"obj_more_apps", "open_url", "url"},
};

// Keeps the whole record, in the order logged, so that a test can check its frame and its number
// as well as the address.
std::vector<nlohmann::json> handed(const ts::test::Run& r) {
  std::vector<nlohmann::json> out;
  for (auto& rec : r.records())
    if (rec["type"] == "open_url" || rec["type"] == "share") out.push_back(rec);
  return out;
}

long frame_now(ts::test::Run& r) { return r.world().frame(); }

AppContent& open_app() { return app_with(false); }

TEST(StoreButtons, HandOverTheStoreAddressesExactly) {
  const AdSettings build = AdSettings::from_build();
  const std::string expected[] = {build.store_page_address + "&hl=en", build.store_page_address,
                                  build.developer_page_address};
  for (size_t i = 0; i < std::size(kButtons); ++i) {
    const ButtonCase& b = kButtons[i];
    SCOPED_TRACE(b.kind);
    ts::test::Run r(open_app(), "rm_menu");
    // The link comes 19 frames after the release on a first tap, so 30 frames are enough to see it
    // and any unwanted second one.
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
  // Sharing hands over this address unchanged, as the test above checks, so a language parameter
  // here would end up in the shared text.
  EXPECT_EQ(build.store_page_address.find("hl="), std::string::npos);
}

TEST(StoreButtons, TapsDuringTheFirstWiggleClickButActOnce) {
  for (const ButtonCase& b : kButtons) {
    SCOPED_TRACE(b.kind);
    ts::test::Run r(open_app(), "rm_menu");
    const std::string tap = std::string("tap ") + b.kind + "\n";
    r.script(tap);
    const long first = frame_now(r);  // the frame of the release
    // The last 30 frames run past the end of the wiggle, so a link queued by either extra tap
    // would show up as a second record.
    r.script("frames 4\n" + tap + "frames 6\n" + tap + "frames 30");
    EXPECT_EQ(r.sound_frames("snd_button").size(), 3u);
    const auto out = handed(r);
    ASSERT_EQ(out.size(), 1u);
    // The release frame counts as step 1, so a release in frame 100 puts the record in frame 119.
    EXPECT_EQ(out[0]["frame"], first + 19) << "in the 20th step of the wiggle, the tap's own step the first";
  }
}

TEST(StoreButtons, ALaterTapActsAtOnceWithoutAWiggle) {
  for (const ButtonCase& b : kButtons) {
    SCOPED_TRACE(b.kind);
    ts::test::Run r(open_app(), "rm_menu");
    const std::string tap = std::string("tap ") + b.kind + "\n";
    // The 60 frames let the first wiggle finish and act. No frames follow the second tap, so its
    // record must already be there when the script returns.
    r.script(tap + "frames 60\n" + tap);
    const long second = frame_now(r);
    const auto out = handed(r);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1]["frame"], second);
    EXPECT_EQ(r.sound_frames("snd_button").back(), second);
    Instance* button = r.world().find(b.kind, 0);
    ASSERT_NE(button, nullptr);
    // A scale of exactly 1 straight after the second tap shows that no new wiggle has begun.
    EXPECT_EQ(button->xscale, 1);
    EXPECT_EQ(button->yscale, 1);
  }
}

}  // namespace
}  // namespace ts::test
