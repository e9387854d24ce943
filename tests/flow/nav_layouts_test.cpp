// The layouts of the navigation, checked in every room as the real app
// enters it (hit areas from `dump`): every button at least 160 x 160 room
// pixels and inside the room, no two buttons overlapping, the bands of the
// screen plan kept free, and each menu page holding its own items.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/world.hpp"
#include "flow/wiggle_button.hpp"
#include "support/harness.hpp"

namespace ts {
namespace {

struct Button {
  std::string kind;
  double left, top, right, bottom;
};

// The buttons of a room as `dump` reports them.
std::vector<Button> buttons_of(const std::string& room) {
  test::Run run(room);
  std::set<int> button_ids;
  for (Instance* inst : run.world().instances())
    if (dynamic_cast<WiggleButton*>(inst)) button_ids.insert(inst->id());
  run.script("dump");
  std::vector<Button> out;
  for (auto& r : run.records("instance")) {
    if (!button_ids.count(r["id"].get<int>())) continue;
    const auto& b = r["bbox"];
    EXPECT_FALSE(b.is_null()) << room << " " << r["kind"];
    if (b.is_null()) continue;
    out.push_back({r["kind"], b[0], b[1], b[2], b[3]});
  }
  return out;
}

bool overlap(const Button& a, const Button& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::vector<std::string> all_rooms() {
  std::vector<std::string> out;
  const RoomCatalogue& rooms = test::app().rooms;
  for (RoomId id : rooms.order()) out.push_back(rooms.at(id).name);
  return out;
}

bool is_menu_page(const std::string& room) { return room.find("_menu_0") != std::string::npos; }

TEST(NavLayouts, ButtonsAreLargeInsideTheRoomAndApart) {
  for (const std::string& room : all_rooms()) {
    SCOPED_TRACE(room);
    // The parents' corner is an adult's screen: its choices may be smaller
    // than a child's finger needs.
    const double least = room == "rm_parents" ? 100 : 160;
    const auto buttons = buttons_of(room);
    for (size_t i = 0; i < buttons.size(); ++i) {
      const Button& a = buttons[i];
      EXPECT_GE(a.right - a.left, least) << a.kind;
      EXPECT_GE(a.bottom - a.top, least) << a.kind;
      EXPECT_TRUE(a.left >= 0 && a.top >= 0 && a.right <= 1920 && a.bottom <= 1080) << a.kind;
      for (size_t j = i + 1; j < buttons.size(); ++j)
        EXPECT_FALSE(overlap(a, buttons[j])) << a.kind << " and " << buttons[j].kind;
    }
  }
}

TEST(NavLayouts, BandsOfTheScreenPlanStayFree) {
  for (const Button& b : buttons_of("rm_menu")) {
    // The bottom band holds the adults' buttons, each behind the parental
    // gate: the store links and the way into the parents' corner.
    const bool adults = b.kind == "obj_rate_btn" || b.kind == "obj_share_btn" || b.kind == "obj_more_apps" ||
                        b.kind == "obj_parents_btn";
    if (!adults) {
      EXPECT_LT(b.bottom, 840) << b.kind;
    }
  }
  for (const std::string& room : all_rooms()) {
    if (!is_menu_page(room)) continue;
    for (const Button& b : buttons_of(room)) EXPECT_LT(b.bottom, 950) << room << " " << b.kind;
  }
}

TEST(NavLayouts, HomeStandsAtTheSamePlaceInEveryMenuPageAndItemRoom) {
  for (const std::string& room : all_rooms()) {
    if (room == "rm_title" || room == "rm_menu") continue;
    test::Run run(room);
    ASSERT_EQ(run.world().count("obj_menu_btn"), 1) << room;
    Instance* home = run.world().find("obj_menu_btn", 0);
    EXPECT_EQ(std::make_pair(home->x, home->y), std::make_pair(130.0, 130.0)) << room;
  }
}

// Each page holds the home button, every tab of its section (its own drawn
// as the current tab) and exactly the items its tab names; the word pages
// share the manifest's words between them in its order, each as many as the
// manifest gives it.
TEST(NavLayouts, MenuPagesHoldTheirOwnItems) {
  struct Page {
    std::string room, tab, family;
    std::vector<std::string> items;
  };
  auto numbers = [](int from) {
    std::vector<std::string> v;
    for (int n = from; n < from + 20; ++n) v.push_back(std::to_string(n));
    return v;
  };
  auto letters = [](char from, char to) {
    std::vector<std::string> v;
    for (char c = from; c <= to; ++c) v.push_back(std::string(1, c));
    return v;
  };
  std::vector<Page> pages = {
      {"rm_numbers_menu_01", "obj_home_btn_1_to_20", "numbers", numbers(1)},
      {"rm_numbers_menu_02", "obj_home_btn_21_to_40", "numbers", numbers(21)},
      {"rm_numbers_menu_03", "obj_home_btn_41_to_60", "numbers", numbers(41)},
      {"rm_numbers_menu_04", "obj_home_btn_61_to_80", "numbers", numbers(61)},
      {"rm_numbers_menu_05", "obj_home_btn_81_to_100", "numbers", numbers(81)},
      {"rm_alphabet_caps_menu_01", "obj_home_btn_caps_a_to_t", "alphabet_caps", letters('a', 't')},
      {"rm_alphabet_caps_menu_02", "obj_home_btn_caps_u_to_z", "alphabet_caps", letters('u', 'z')},
      {"rm_alphabet_small_menu_01", "obj_home_btn_small_a_to_t", "alphabet_small", letters('a', 't')},
      {"rm_alphabet_small_menu_02", "obj_home_btn_small_u_to_z", "alphabet_small", letters('u', 'z')},
  };
  const ContentSection& words = test::app().content.section(Section::Words);
  size_t next_word = 0;
  for (const ContentPage& page : words.pages) {
    Page p{page.room, page.tab, "spellings", {}};
    for (int k = 0; k < page.items; ++k) p.items.push_back(words.items.at(next_word++).name);
    pages.push_back(p);
  }
  EXPECT_EQ(next_word, words.items.size());
  for (const Page& page : pages) {
    SCOPED_TRACE(page.room);
    test::Run run(page.room);
    std::multiset<std::string> items, tabs;
    for (Instance* inst : run.world().instances()) {
      const std::string& kind = inst->kind().name;
      const std::string prefix = "obj_" + page.family + "_btn_";
      if (kind.rfind(prefix, 0) == 0) items.insert(kind.substr(prefix.size()));
      if (kind.rfind("obj_home_btn_", 0) == 0) {
        tabs.insert(kind);
        EXPECT_EQ(inst->sprite->name == "spr" + kind.substr(3) + "_current", kind == page.tab) << kind;
      }
    }
    EXPECT_EQ(tabs.count(page.tab), 1u);
    EXPECT_EQ(run.world().count("obj_menu_btn"), 1);
    EXPECT_EQ(items, std::multiset<std::string>(page.items.begin(), page.items.end()));
  }
}

}  // namespace
}  // namespace ts
