// The Next and Refresh buttons through the real app: created as obj_tracer
// creates them at the end of a celebration, then driven frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "flow/next_button.hpp"
#include "flow/refresh_button.hpp"
#include "support/harness.hpp"

namespace ts {
namespace {

constexpr double kNextX = 1600, kNextY = 992, kRefreshX = 1408, kRefreshY = 992;

bool is_praise(const std::string& sound) {
  return std::find(kPraiseSounds.begin(), kPraiseSounds.end(), sound) != kPraiseSounds.end();
}

std::vector<nlohmann::json> praise_records(const test::Run& run) {
  std::vector<nlohmann::json> out;
  for (auto& r : run.records("sound"))
    if (is_praise(r["sound"].get<std::string>())) out.push_back(r);
  return out;
}

// A tracing room with both buttons just created, as after a completed trace.
struct Celebrated {
  explicit Celebrated(const std::string& room = "rm_numbers_01", std::uint64_t seed = 1) : run(room, seed) {
    run.world().create(kNextButtonKind, kNextX, kNextY);
    run.world().create(kRefreshButtonKind, kRefreshX, kRefreshY);
  }
  // A release over the button in the next frame after the current one plus `wait`.
  void tap(const std::string& kind, long wait = 0) {
    if (wait > 0) run.frames(wait);
    run.script("tap " + kind);
  }
  test::Run run;
};

TEST(NextButton, CreatedInFrontAndWiggling) {
  Celebrated c;
  for (const char* kind : {kNextButtonKind, kRefreshButtonKind}) {
    Instance* b = c.run.world().find(kind, 0);
    ASSERT_NE(b, nullptr) << kind;
    EXPECT_EQ(b->depth, kFrontDepth) << kind;
  }
  c.run.frames(5);
  EXPECT_DOUBLE_EQ(c.run.world().find(kNextButtonKind, 0)->yscale, 1.05);
}

TEST(NextButton, OnePraiseAtPriorityOneFrameAfterCreation) {
  Celebrated c;
  c.run.frames(200);
  auto praise = praise_records(c.run);
  ASSERT_EQ(praise.size(), 1u);
  EXPECT_EQ(praise[0]["frame"], 1);
  EXPECT_EQ(praise[0]["priority"], 1);
  EXPECT_TRUE(c.run.sound_frames(kButtonSound).empty());
}

TEST(NextButton, CreatedDuringAFrameSaysItsPraiseInTheNext) {
  Celebrated c;
  c.run.frames(30);
  c.run.world().create(kNextButtonKind, kNextX, kNextY);
  c.run.frames(10);
  auto praise = praise_records(c.run);
  ASSERT_EQ(praise.size(), 2u);
  EXPECT_EQ(praise[1]["frame"], 31);
}

TEST(NextButton, TapsDuringTheFirstFortyStepsAreIgnored) {
  Celebrated c;
  // Releases in frames 2, 4, ..., 40, alternating over the two buttons.
  for (int i = 0; i < 20; ++i) c.tap(i % 2 ? kRefreshButtonKind : kNextButtonKind);
  ASSERT_EQ(c.run.world().frame(), 40);
  c.run.frames(100);
  EXPECT_TRUE(c.run.sound_frames(kButtonSound).empty());
  EXPECT_EQ(c.run.rooms(), std::vector<std::string>{"rm_numbers_01"});
}

// A tap released in frame 41, the first step at rest, clicks at once and acts
// 25 frames later; taps in between are ignored.
TEST(NextButton, TapAtRestActsTwentyFiveFramesLater) {
  struct Row {
    const char* kind;
    std::string room;
    std::string then;
  };
  // The last word leads to the words' closing room, and that to the first word.
  const ContentSection& words = test::app().content.section(Section::Words);
  const Row rows[] = {
      {kNextButtonKind, "rm_numbers_01", "rm_numbers_02"},
      {kNextButtonKind, "rm_numbers_09", "rm_numbers_10"},
      {kNextButtonKind, "rm_numbers_100", "rm_numbers_01"},
      {kNextButtonKind, "rm_alphabet_caps_z", "rm_alphabet_caps_a"},
      {kNextButtonKind, "rm_alphabet_small_z", "rm_alphabet_small_a"},
      {kNextButtonKind, words.items.back().room, words.closing_room},
      {kNextButtonKind, words.closing_room, words.items.front().room},
      {kRefreshButtonKind, "rm_alphabet_small_q", "rm_alphabet_small_q"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.kind) + " in " + row.room);
    Celebrated c(row.room);
    c.tap(row.kind, 39);  // pressed in frame 40, released in frame 41
    c.tap(row.kind, 5);
    c.tap(row.kind, 5);
    c.run.frames(100);
    EXPECT_EQ(c.run.sound_frames(kButtonSound), std::vector<long>{41});
    auto rooms = c.run.records("room");
    ASSERT_EQ(rooms.size(), 2u);
    EXPECT_EQ(rooms[1]["frame"], 66);
    EXPECT_EQ(rooms[1]["room"], row.then);
  }
}

TEST(RefreshButton, RefreshThenNextTenFramesLaterRestartsAndNextNeverActs) {
  Celebrated c;
  c.tap(kRefreshButtonKind, 50);  // released in frame 52
  c.tap(kNextButtonKind, 8);      // released in frame 62
  c.run.frames(200);
  EXPECT_EQ(c.run.sound_frames(kButtonSound), (std::vector<long>{52, 62}));
  auto rooms = c.run.records("room");
  ASSERT_EQ(rooms.size(), 2u);
  EXPECT_EQ(rooms[1]["frame"], 77);
  EXPECT_EQ(rooms[1]["room"], "rm_numbers_01");
  EXPECT_EQ(c.run.world().count(kNextButtonKind), 0);
  EXPECT_EQ(c.run.world().count(kRefreshButtonKind), 0);
  EXPECT_EQ(praise_records(c.run).size(), 1u);
}

TEST(NextButton, RestartBringsANewNextWithItsOwnPraise) {
  Celebrated c;
  c.tap(kRefreshButtonKind, 60);
  c.run.frames(40);
  const long created = c.run.world().frame();
  c.run.world().create(kNextButtonKind, kNextX, kNextY);
  c.run.frames(100);
  auto praise = praise_records(c.run);
  ASSERT_EQ(praise.size(), 2u);
  EXPECT_EQ(praise[1]["frame"], created + 1);
  EXPECT_EQ(praise[1]["priority"], 1);
}

// Seeded from the clock, each Next chooses afresh: over 1000 runs with
// different seeds every praise comes up, none much more often than another.
TEST(NextButton, PraiseIsAnEvenChoiceOverSeeds) {
  std::map<std::string, int> counts;
  for (std::uint64_t seed = 1; seed <= 1000; ++seed) {
    test::Run run("rm_numbers_01", seed);
    run.world().create(kNextButtonKind, kNextX, kNextY);
    run.frames(1);
    auto praise = praise_records(run);
    ASSERT_EQ(praise.size(), 1u);
    ++counts[praise[0]["sound"].get<std::string>()];
  }
  ASSERT_EQ(counts.size(), kPraiseSounds.size());
  auto [lo, hi] = std::minmax_element(counts.begin(), counts.end(),
                                      [](auto& a, auto& b) { return a.second < b.second; });
  EXPECT_LE(hi->second, 2 * lo->second) << hi->first << " " << hi->second << ", " << lo->first << " " << lo->second;
}

// With the real clock (no fixed seed) the Next buttons of one run choose
// independently of each other.
TEST(NextButton, PraiseWithTheRealClockVariesWithinARun) {
  std::ostringstream log;
  SessionOptions options;
  options.room = "rm_numbers_01";
  HeadlessSession session(test::app(), log, options);
  for (int i = 0; i < 100; ++i) {
    session.world().create(kNextButtonKind, kNextX, kNextY);
    session.frames(1);
  }
  std::set<std::string> heard;
  std::istringstream in(log.str());
  for (std::string line; std::getline(in, line);) {
    auto r = nlohmann::json::parse(line);
    if (r["type"] == "sound" && is_praise(r["sound"].get<std::string>())) heard.insert(r["sound"].get<std::string>());
  }
  EXPECT_GT(heard.size(), 5u);
}

}  // namespace
}  // namespace ts
