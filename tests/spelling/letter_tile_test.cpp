// Presses on the tiles through the real world: at rest, while they wiggle,
// and at every frame of their growth.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "spelling/word_tile.hpp"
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

// What an unpressed cat room does, frame by frame from frame 1: each
// member's step and scale.
struct Unpressed {
  std::vector<std::vector<PopIn::Step>> steps;
  std::vector<std::vector<double>> scales;
};

const Unpressed& unpressed(long frames) {
  static const Unpressed ref = [frames] {
    Unpressed u;
    ts::test::Run r(spelling_app(), kCatRoom);
    for (long f = 1; f <= frames; ++f) {
      r.frames(1);
      u.steps.emplace_back();
      u.scales.emplace_back();
      for (PopIn* m : members(r.world())) {
        u.steps.back().push_back(m->last_step());
        u.scales.back().push_back(m->xscale);
      }
    }
    return u;
  }();
  return ref;
}

// Whether a tile has said its letter (or its word) on popping in.
bool announced_yet(const Tile& tile) {
  if (const auto* letter = dynamic_cast<const LetterTile*>(&tile)) return letter->sound_played == 1;
  return dynamic_cast<const WordTile&>(tile).sound_played == 1;
}

struct GrowthCase {
  const char* name;
  int member;  // index in the pop-in order
  double x, y;
  long first, last;  // the frames of its growth
};
void PrintTo(const GrowthCase& c, std::ostream* os) { *os << c.name; }

class PressDuringGrowth : public ::testing::TestWithParam<GrowthCase> {};

// A press (and its release) in any frame of a tile's growth: the tile
// wiggles around the size it has grown to, never thinner than 0.96 of it nor
// smaller on average, and never changing by more than 6 px a frame; every
// member grows and stops in exactly the frames it would have unpressed; the
// tile ends at exactly 1 with its wiggle finished. In the first frame of its
// growth the tile is still at scale 0 and has no hit area: nothing happens.
TEST_P(PressDuringGrowth, WigglesAroundTheGrowthWithoutChangingIt) {
  const GrowthCase c = GetParam();
  constexpr long kEnd = 420;
  const Unpressed& ref = unpressed(kEnd);
  for (long p = c.first; p <= c.last; ++p) {
    SCOPED_TRACE("press in frame " + std::to_string(p));
    ts::test::Run r(spelling_app(), kCatRoom);
    if (p > 1) r.frames(p - 1);
    r.script("pointer " + std::to_string(c.x) + " " + std::to_string(c.y) + "\ndown\nframes 1\nup");
    Tile& tile = dynamic_cast<Tile&>(*members(r.world()).at(static_cast<size_t>(c.member)));
    const double width = tile.sprite->width, height = tile.sprite->height;
    double last_x = tile.xscale, last_y = tile.yscale;
    bool wiggled = false;
    // The frame whose horizontal scale is the first past the tile's speaking
    // threshold, and the frame in which it said its letter or word on popping in.
    const double threshold = c.member == 3 ? kWordThreshold : kLetterThreshold;
    long first_past = passed_threshold(tile.xscale, threshold) ? 0 : -1;
    long announced = announced_yet(tile) ? 0 : -1;
    for (long f = p + 1; f <= kEnd; ++f) {
      r.frames(1);
      if (first_past < 0 && passed_threshold(tile.xscale, threshold)) first_past = f;
      if (announced < 0 && announced_yet(tile)) announced = f;
      const std::vector<PopIn*> m = members(r.world());
      for (size_t k = 0; k < m.size(); ++k)
        ASSERT_EQ(m[k]->last_step(), ref.steps[f - 1][k]) << "member " << k << " in frame " << f;
      const double g = ref.scales[f - 1][static_cast<size_t>(c.member)];
      const double x = tile.xscale, y = tile.yscale;
      wiggled = wiggled || x != y;
      ASSERT_GE(std::min(x, y), 0.96 * g - 1e-9) << "frame " << f;
      ASSERT_LE(std::max(x, y), 1.05 * g + 1e-9) << "frame " << f;
      ASSERT_GE((x + y) / 2, g - 1e-9) << "frame " << f;
      ASSERT_LE(std::abs(x - last_x) * width, 6.0) << "frame " << f;
      ASSERT_LE(std::abs(y - last_y) * height, 6.0) << "frame " << f;
      last_x = x;
      last_y = y;
    }
    EXPECT_EQ(wiggled, p > c.first);
    EXPECT_EQ(tile.xscale, 1.0);
    EXPECT_EQ(tile.yscale, 1.0);
    EXPECT_EQ(tile.wiggle.wiggle, 0);
    for (PopIn* member : members(r.world())) EXPECT_EQ(member->run, 0);
    // The tile speaks in the frame in which the scale it shows first passes
    // its threshold (the wiggle makes that a little earlier or later than
    // unpressed): the unpressed frame when that came before the press.
    const long unpressed_frame = c.member == 3 ? 228 : 34;
    if (first_past == 0) EXPECT_EQ(announced, 0) << "spoken before the press, in frame " << unpressed_frame;
    else EXPECT_EQ(announced, first_past);
    if (c.member == 0) {
      // The announcement at priority 1, and the press's own letter in its frame.
      const long at = first_past == 0 ? unpressed_frame : first_past;
      std::vector<std::pair<long, int>> said{{at, 1}};
      if (p > c.first) said.insert(p <= at ? said.begin() : said.end(), {p, 0});
      EXPECT_EQ(said_c(r), said);
    }
  }
}

// The letter tile c answers the press; the speaker (the word tile) the
// release in the frame after it, of a press that began on it. Each first
// frame is the first of the tile's growth, when it is still too small to be
// hit.
INSTANTIATE_TEST_SUITE_P(Tiles, PressDuringGrowth,
                         ::testing::Values(GrowthCase{"letter_c", 0, 560, 860, 1, 67},
                                           GrowthCase{"speaker", 3, 1360, 860, 202, 268}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ts::test
