// Every navigation button through the real app: tapped in the room where the
// layouts put it, it clicks in the frame of the tap and acts in the 20th step
// of its wiggle (frame 21 for a release in frame 2).
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "flow/tap_result.hpp"
#include "support/harness.hpp"

namespace ts {
namespace {

using test::tap_in_room;
using test::TapResult;

// Feeds rows of room, button and destination to expect_goes, which taps once through tap_in_room
// in a run of its own and compares the clicks and room changes recorded up to frame 60. No row
// therefore starts where another ended. Tests with a second tap or with the app's end call
// tap_in_room themselves, those on depth or absent buttons look into a started world, and the last
// one runs the headless binary and reads its records. Step 1 of the wiggle falls in the tap's own
// frame, so step 20 is frame 2 + 19 = 21.
constexpr long kTapFrame = 2, kActionFrame = 21;

struct Row {
  std::string room;  // where the button stands
  std::string kind;
  std::string leads_to;
};

// Whole lists are compared, so a double click or a second room change before frame 60 fails just
// as a missing one does. A failed ASSERT leaves only this helper, and the caller's loop goes on
// with its next row.
void expect_goes(const Row& row, int index = 0) {
  SCOPED_TRACE(row.kind + " in " + row.room);
  TapResult r = tap_in_room(row.room, row.kind, index);
  EXPECT_EQ(r.clicks, std::vector<long>{kTapFrame});
  // Has to hold before rooms[0] is read: a tap that led nowhere leaves the list empty.
  ASSERT_EQ(r.rooms.size(), 1u);
  EXPECT_EQ(r.rooms[0].first, kActionFrame);
  EXPECT_EQ(r.rooms[0].second, row.leads_to);
}

TEST(NavigationButtons, SectionButtonsAndFirstTabsOpenTheFirstPage) {
  const Row rows[] = {
      {"rm_menu", "obj_menu_btn_numbers", "rm_numbers_menu_01"},
      {"rm_numbers_menu_03", "obj_home_btn_1_to_20", "rm_numbers_menu_01"},
      {"rm_menu", "obj_menu_btn_caps", "rm_alphabet_caps_menu_01"},
      {"rm_alphabet_caps_menu_02", "obj_home_btn_caps_a_to_t", "rm_alphabet_caps_menu_01"},
      {"rm_menu", "obj_menu_btn_small", "rm_alphabet_small_menu_01"},
      {"rm_alphabet_small_menu_02", "obj_home_btn_small_a_to_t", "rm_alphabet_small_menu_01"},
      {"rm_menu", "obj_menu_btn_spellings", "rm_spellings_menu_01"},
      {"rm_spellings_menu_02", "obj_home_btn_spellings_01", "rm_spellings_menu_01"},
  };
  for (const Row& row : rows) expect_goes(row);
}

TEST(NavigationButtons, EveryTabOpensItsPageFromEveryPageOfItsSection) {
  // tabs[i] opens pages[i], so both lists need the same length and the same order.
  struct Section {
    std::vector<std::string> pages;
    std::vector<std::string> tabs;
  };
  const Section sections[] = {
      {{"rm_numbers_menu_01", "rm_numbers_menu_02", "rm_numbers_menu_03", "rm_numbers_menu_04", "rm_numbers_menu_05"},
       {"obj_home_btn_1_to_20", "obj_home_btn_21_to_40", "obj_home_btn_41_to_60", "obj_home_btn_61_to_80",
        "obj_home_btn_81_to_100"}},
      {{"rm_alphabet_caps_menu_01", "rm_alphabet_caps_menu_02"},
       {"obj_home_btn_caps_a_to_t", "obj_home_btn_caps_u_to_z"}},
      {{"rm_alphabet_small_menu_01", "rm_alphabet_small_menu_02"},
       {"obj_home_btn_small_a_to_t", "obj_home_btn_small_u_to_z"}},
      {{"rm_spellings_menu_01", "rm_spellings_menu_02"}, {"obj_home_btn_spellings_01", "obj_home_btn_spellings_02"}},
  };
  // The tab of the page already open is tapped too: from rm_numbers_menu_03 the tab at i = 2 must
  // enter rm_numbers_menu_03 again. That makes 5 x 5 + 3 x (2 x 2) = 37 taps.
  for (const Section& s : sections)
    for (const std::string& from : s.pages)
      for (size_t i = 0; i < s.tabs.size(); ++i) expect_goes({from, s.tabs[i], s.pages[i]});
}

TEST(NavigationButtons, PageTabsLieInFront) {
  test::Run run("rm_alphabet_caps_menu_01");
  for (const char* tab : {"obj_home_btn_caps_a_to_t", "obj_home_btn_caps_u_to_z"})
    EXPECT_EQ(run.world().find(tab, 0)->depth, -15) << tab;
  // The item button gives the level to compare with: the tabs' -15 is the lower depth and so the
  // one in front.
  EXPECT_EQ(run.world().find("obj_alphabet_caps_btn_a", 0)->depth, 0);
}

TEST(NavigationButtons, HomeLeadsToTheMainMenuFromEveryKindOfRoom) {
  for (const char* room : {"rm_numbers_menu_04", "rm_spellings_menu_02", "rm_numbers_01", "rm_numbers_100",
                           "rm_alphabet_caps_q", "rm_alphabet_small_z", "rm_spellings_3_words_ant_obj",
                           "rm_spellings_3_words_van"})
    expect_goes({room, "obj_menu_btn", "rm_menu"});
}

TEST(NavigationButtons, ItemButtonsTellingRows) {
  // Rows picked where the names change form: a one-digit number has a zero in its room name but
  // not in its button name (5 leads to 05), 10 and 100 have none, and a word's room ends in _obj.
  const Row rows[] = {
      {"rm_numbers_menu_01", "obj_numbers_btn_1", "rm_numbers_01"},
      {"rm_numbers_menu_01", "obj_numbers_btn_5", "rm_numbers_05"},
      {"rm_numbers_menu_01", "obj_numbers_btn_7", "rm_numbers_07"},
      {"rm_numbers_menu_01", "obj_numbers_btn_9", "rm_numbers_09"},
      {"rm_numbers_menu_01", "obj_numbers_btn_10", "rm_numbers_10"},
      {"rm_numbers_menu_03", "obj_numbers_btn_50", "rm_numbers_50"},
      {"rm_numbers_menu_05", "obj_numbers_btn_100", "rm_numbers_100"},
      {"rm_alphabet_caps_menu_01", "obj_alphabet_caps_btn_a", "rm_alphabet_caps_a"},
      {"rm_alphabet_small_menu_02", "obj_alphabet_small_btn_z", "rm_alphabet_small_z"},
      {"rm_spellings_menu_01", "obj_spellings_btn_ant", "rm_spellings_3_words_ant_obj"},
      {"rm_spellings_menu_02", "obj_spellings_btn_van", "rm_spellings_3_words_van_obj"},
  };
  for (const Row& row : rows) expect_goes(row);
}

// Every item button, each tapped on the menu page that holds it: the page
// its tab names for numbers and letters, the word page the manifest puts it on.
TEST(NavigationButtons, EveryItemButtonLeadsToItsRoom) {
  std::vector<Row> rows;
  char room[32];
  for (int n = 1; n <= 100; ++n) {
    std::snprintf(room, sizeof room, "rm_numbers_%02d", n);
    rows.push_back({"rm_numbers_menu_0" + std::to_string((n - 1) / 20 + 1), "obj_numbers_btn_" + std::to_string(n),
                    room});
  }
  for (char c = 'a'; c <= 'z'; ++c) {
    const std::string page = c <= 't' ? "_menu_01" : "_menu_02";
    rows.push_back({"rm_alphabet_caps" + page, std::string("obj_alphabet_caps_btn_") + c,
                    std::string("rm_alphabet_caps_") + c});
    rows.push_back({"rm_alphabet_small" + page, std::string("obj_alphabet_small_btn_") + c,
                    std::string("rm_alphabet_small_") + c});
  }
  // The words as the manifest lists them, each on the page that shows it.
  const ContentSection& words = test::app().content.section(Section::Words);
  size_t word = 0;
  for (const ContentPage& page : words.pages) {
    for (int k = 0; k < page.items; ++k, ++word) {
      const std::string& w = words.items.at(word).name;
      rows.push_back({page.room, "obj_spellings_btn_" + w, "rm_spellings_3_words_" + w + "_obj"});
    }
  }
  ASSERT_EQ(rows.size(), 100 + 26 + 26 + words.items.size());
  for (const Row& row : rows) expect_goes(row);
}

// Forward and back through the word rooms in the manifest's order, the last
// word on to the section's closing room and back.
TEST(NavigationButtons, WordStepsWalkTheRoomOrder) {
  const ContentSection& words = test::app().content.section(Section::Words);
  const auto& w = words.items;
  const size_t n = w.size();
  const Row rows[] = {
      {w[0].room, "obj_spelling_obj_next_button", w[1].room},
      {w[1].room, "obj_spelling_obj_next_button", w[2].room},
      {w[1].room, "obj_spelling_obj_previous_button", w[0].room},
      {w[n - 2].room, "obj_spelling_obj_next_button", w[n - 1].room},
      {w[n - 1].room, "obj_spelling_obj_next_button", words.closing_room},
      {words.closing_room, "obj_spelling_obj_previous_button", w[n - 1].room},
  };
  for (const Row& row : rows) expect_goes(row);
}

// The step buttons never lead out of the word section: the first word room
// has no previous button and the closing word room no next button.
TEST(NavigationButtons, WordStepsStayInsideTheWordSection) {
  const ContentSection& words = test::app().content.section(Section::Words);
  EXPECT_EQ(test::Run(words.items.front().room).world().count("obj_spelling_obj_previous_button"), 0);
  EXPECT_EQ(test::Run(words.closing_room).world().count("obj_spelling_obj_next_button"), 0);
}

TEST(NavigationButtons, ASecondTapDuringTheWiggleOnlyClicks) {
  const Row rows[] = {
      {"rm_menu", "obj_menu_btn_small", "rm_alphabet_small_menu_01"},
      {"rm_numbers_menu_02", "obj_home_btn_41_to_60", "rm_numbers_menu_03"},
      {"rm_numbers_menu_02", "obj_numbers_btn_33", "rm_numbers_33"},
      {"rm_numbers_33", "obj_menu_btn", "rm_menu"},
      {"rm_spellings_3_words_cat_obj", "obj_spelling_obj_previous_button", "rm_spellings_3_words_car_obj"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.kind);
    // The second release comes in frame 2 + 10 = 12, well inside the wiggle of frames 2 to 21.
    TapResult r = tap_in_room(row.room, row.kind, 0, 10);
    // The extra parentheses keep the comma within the braces from splitting the macro's arguments.
    EXPECT_EQ(r.clicks, (std::vector<long>{kTapFrame, kTapFrame + 10}));
    ASSERT_EQ(r.rooms.size(), 1u);
    // Still frame 21: a wiggle begun anew by the second tap would act in frame 31.
    EXPECT_EQ(r.rooms[0], std::make_pair(kActionFrame, row.leads_to));
  }
  // The close button enters no room, so its action shows in the end record instead.
  TapResult close = tap_in_room("rm_menu", "obj_close_btn", 0, 10);
  EXPECT_EQ(close.clicks, (std::vector<long>{kTapFrame, kTapFrame + 10}));
  EXPECT_EQ(close.ended, kActionFrame);
}

TEST(CloseButton, EndsTheAppInTheStepThatEndsItsWiggle) {
  TapResult r = tap_in_room("rm_menu", "obj_close_btn");
  EXPECT_EQ(r.clicks, std::vector<long>{kTapFrame});
  EXPECT_EQ(r.ended, kActionFrame);
  // The start room's own record, in frame 0, is not in this list, so empty means that no room was
  // entered after it.
  EXPECT_TRUE(r.rooms.empty());
}

TEST(CloseButton, TheHeadlessAppExitsWithStatusZeroAndAnEndRecord) {
  // Asks for far more frames than the wiggle takes, so the end in frame 21 has to come from the
  // button and not from the script running out.
  auto result = test::run_binary({"--headless", "--room", "rm_menu"}, "tap obj_close_btn\nframes 100\n");
  EXPECT_EQ(result.status, 0) << result.err;
  std::vector<nlohmann::json> ends;
  std::istringstream in(result.out);
  for (std::string line; std::getline(in, line);) {
    // Each line of output has to be a JSON record: parse throws on anything else, which fails the
    // test.
    auto r = nlohmann::json::parse(line);
    if (r["type"] == "end") ends.push_back(r);
  }
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0]["frame"], kActionFrame);
}

}  // namespace
}  // namespace ts
