// Presses on a letter tile through the real world: at rest, while it
// wiggles, and at every frame of its growth.
#include <gtest/gtest.h>

#include "spelling_rooms.hpp"

namespace ts::test {
namespace {

using Frames = std::vector<long>;

// The first letter tile of the cat room, c, is member 0 and stands at (560, 860).
constexpr const char* kTileC = "snd_alphabet_c";

// Presses c in the next frame (and lifts the finger in the one after).
void press_c(Run& r) { r.script("pointer 560 860\ndown\nframes 1\nup"); }

std::vector<std::pair<long, int>> said_c(const Run& r) {
  std::vector<std::pair<long, int>> out;
  for (const auto& s : r.records("sound"))
    if (s["sound"] == kTileC) out.emplace_back(s["frame"].get<long>(), s["priority"].get<int>());
  return out;
}

struct SecondPressCase {
  long after;      // frames after the first press
  bool answered;   // whether the tile says its letter again
};

class PressAtRest : public ::testing::TestWithParam<SecondPressCase> {};

// The first press from rest wiggles for 40 steps (the press's own frame is
// the first); a press within them is ignored completely.
TEST_P(PressAtRest, PressesWhileWigglingAreIgnored) {
  const SecondPressCase c = GetParam();
  ts::test::Run r(spelling_app(), kCatRoom);
  r.frames(299);
  press_c(r);  // frame 300
  const long first = r.world().frame();
  ASSERT_EQ(first, 300);
  EXPECT_EQ(letter_tile(r.world(), 0).wiggle.wiggle, 1);
  if (c.after > 1) r.frames(c.after - 1);
  press_c(r);
  ASSERT_EQ(r.world().frame(), 300 + c.after);
  std::vector<std::pair<long, int>> expected{{34, 1}, {300, 0}};
  if (c.answered) expected.emplace_back(300 + c.after, 0);
  EXPECT_EQ(said_c(r), expected);
  r.frames(100);
  LetterTile& tile = letter_tile(r.world(), 0);
  EXPECT_EQ(tile.wiggle.wiggle, 0);
  EXPECT_EQ(tile.xscale, 1.0);
  EXPECT_EQ(tile.yscale, 1.0);
}

INSTANTIATE_TEST_SUITE_P(SecondPress, PressAtRest,
                         ::testing::Values(SecondPressCase{1, false}, SecondPressCase{20, false},
                                           SecondPressCase{39, false}, SecondPressCase{40, true}),
                         [](const auto& info) { return "after_" + std::to_string(info.param.after); });

// A press on a tile still below 0.5 says the letter at priority 0 at once;
// the announcement at priority 1 still comes, once, when the horizontal
// scale first passes 0.5, which the wiggle's tall phase puts later than the
// tile's 34th growing frame.
TEST(LetterTile, PressBeforeHalfSizeIsAnsweredAndTheAnnouncementStillComes) {
  ts::test::Run r(spelling_app(), kCatRoom);
  r.frames(19);
  press_c(r);  // frame 20, scale 0.3
  r.frames(100);
  const Frames frames = r.sound_frames(kTileC);
  ASSERT_EQ(frames.size(), 2u);
  const long announced = frames[1];
  EXPECT_GT(announced, 34);
  r.frames(200);
  EXPECT_EQ(said_c(r), (std::vector<std::pair<long, int>>{{20, 0}, {announced, 1}}));
}

// A press in any frame of the tile's growth (frames 1 to 67) ends with the
// tile at exactly 1 on both axes, its wiggle finished, its letter announced
// once, and the pop-in going on: the other members pop in one at a time and
// every member stops. In frame 1 the tile is still at scale 0 and has no
// hit area, so the press finds nothing.
TEST(LetterTile, PressAtEveryFrameOfTheGrowth) {
  for (long p = 1; p <= 67; ++p) {
    SCOPED_TRACE("press in frame " + std::to_string(p));
    ts::test::Run r(spelling_app(), kCatRoom);
    if (p > 1) r.frames(p - 1);
    press_c(r);
    ASSERT_EQ(r.world().frame(), p);
    for (long frame = p + 1; frame <= 400; ++frame) {
      r.frames(1);
      int growing = 0;
      for (PopIn* m : members(r.world()))
        growing += m->last_step() == PopIn::Step::Grew || m->last_step() == PopIn::Step::Filled;
      ASSERT_LE(growing, 1) << "frame " << frame;
    }
    LetterTile& tile = letter_tile(r.world(), 0);
    EXPECT_EQ(tile.xscale, 1.0);
    EXPECT_EQ(tile.yscale, 1.0);
    EXPECT_EQ(tile.wiggle.wiggle, 0);
    for (PopIn* m : members(r.world())) {
      EXPECT_EQ(m->run, 0);
      EXPECT_EQ(m->xscale, 1.0);
    }
    int announcements = 0, presses = 0;
    for (const auto& [frame, priority] : said_c(r)) {
      announcements += priority == 1;
      presses += priority == 0 && frame == p;
    }
    EXPECT_EQ(announcements, 1);
    EXPECT_EQ(presses, p > 1 ? 1 : 0);
    EXPECT_EQ(r.sound_frames("snd_alphabet_a").size(), 1u);
    EXPECT_EQ(r.sound_frames("snd_alphabet_t").size(), 1u);
    EXPECT_EQ(r.sound_frames("snd_cat").size(), 2u);
  }
}

}  // namespace
}  // namespace ts::test
