// Where the ad objects stand, checked by walking the real app through every
// room: no banner outside the menu pages and no button near it, no
// interstitial at launch or in a tracing or spelling room. (The set-up before
// any request: admob_test.cpp, from every start room.)
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ad_log.hpp"

namespace ts::test {
namespace {

using Calls = std::vector<std::string>;

constexpr double kBannerTop = 950;  // the banner's area on the menu pages: y 950 and below
// How far every tappable thing keeps from it: a finger aimed at the lowest
// row of buttons must not land on an ad.
constexpr double kBannerClearance = 60;

const std::set<std::string> kMenuPages = {
    "rm_numbers_menu_01",       "rm_numbers_menu_02",       "rm_numbers_menu_03", "rm_numbers_menu_04",
    "rm_numbers_menu_05",       "rm_alphabet_caps_menu_01", "rm_alphabet_caps_menu_02",
    "rm_alphabet_small_menu_01", "rm_alphabet_small_menu_02", "rm_spellings_menu_01", "rm_spellings_menu_02"};

bool is_item_room(const std::string& room) {
  return room != "rm_title" && room != "rm_menu" && !kMenuPages.count(room);
}

// Changes to the named room between frames and runs its first frame.
void enter(ts::test::Run& r, const std::string& room) {
  r.world().goto_room(room);
  r.frames(1);
  ASSERT_EQ(r.world().room_name(), room);
}

// Whether the banner is on screen after these calls.
bool banner_shown(const Calls& calls) {
  for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
    if (*it == "create_banner") return true;
    if (*it == "hide_banner") return false;
  }
  return false;
}

std::vector<std::string> room_order() {
  std::vector<std::string> out;
  const RoomCatalogue& rooms = app().rooms;
  for (RoomId id : rooms.order()) out.push_back(rooms.at(id).name);
  return out;
}

TEST(AdPlacement, TheBannerShowsOnTheMenuPagesOnly) {
  // Every room entered from a page with the banner on screen; nothing leads
  // back to the title room, which starts a run before any banner exists.
  for (const std::string& room : room_order()) {
    if (room == "rm_title") continue;
    SCOPED_TRACE(room);
    ts::test::Run r("rm_numbers_menu_02");
    ASSERT_TRUE(banner_shown(ad_calls(r)));
    enter(r, room);
    EXPECT_EQ(banner_shown(ad_calls(r)), kMenuPages.count(room) == 1);
  }
}

TEST(AdPlacement, NothingTappableComesNearTheBanner) {
  // Wherever a room puts the banner up, no hit area reaches within the
  // clearance of its strip.
  int banner_rooms = 0;
  for (const std::string& room : room_order()) {
    SCOPED_TRACE(room);
    ts::test::Run r(room);
    if (!banner_shown(ad_calls(r))) continue;
    ++banner_rooms;
    for (Instance* inst : r.world().instances()) {
      if (auto box = inst->bbox()) {
        EXPECT_LE(box->bottom, kBannerTop - kBannerClearance) << inst->kind().name;
      }
    }
  }
  EXPECT_EQ(banner_rooms, static_cast<int>(kMenuPages.size()));
}

TEST(AdPlacement, NoInterstitialAtLaunchNorInATracingOrSpellingRoom) {
  ts::test::Run r;
  r.script("interstitial ready\nframes 600");
  EXPECT_EQ(r.rooms(), (std::vector<std::string>{"rm_title", "rm_menu"}));
  Calls calls = ad_calls(r);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "is_interstitial_loaded"), 0);
  // Next and Refresh lead only to tracing rooms; the word step buttons to
  // spelling rooms.
  for (const std::string& room : room_order()) {
    if (!is_item_room(room)) continue;
    SCOPED_TRACE(room);
    ts::test::Run item("rm_menu");
    item.script("interstitial ready");
    enter(item, room);
    calls = ad_calls(item);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "is_interstitial_loaded"), 0);
  }
}

}  // namespace
}  // namespace ts::test
