// The hint through the real world: after three seconds with the finger up it
// travels the next untraced part of a stroke, in its writing direction, with
// its box over checkpoints still to hit; it goes when the child touches the
// canvas and comes back after the next pause; it never holds completion back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world.hpp"
#include "support/harness.hpp"
#include "tracing/star.hpp"
#include "tracing/trace_paths.hpp"

namespace ts {
namespace {

using test::Point;
using test::Stroke;

constexpr int kPause = 180;  // three seconds at 60 frames a second

struct HintRoom {
  explicit HintRoom(const std::string& name) : room(name), run(name) {}

  Instance& hint() { return *run.world().find("obj_hint", 0); }
  Point at() { return {hint().x, hint().y}; }
  const std::vector<Stroke>& strokes() const { return test::tracing_paths().at(room); }
  // Whether the hint's box holds a dot or a star still waiting to be hit.
  bool covers_a_checkpoint() {
    const auto box = hint().bbox();
    if (!box) return false;
    for (const Instance* i : run.world().instances()) {
      const auto* star = dynamic_cast<const tracing::Star*>(i);
      const bool left = i->is_a("obj_dot") || (star && star->state == 0);
      if (left && i->x >= box->left && i->x <= box->right && i->y >= box->top && i->y <= box->bottom) return true;
    }
    return false;
  }

  std::string room;
  test::Run run;
};

TEST(Hint, TheFirstPauseInAFreshRoomShowsTheFirstStrokeFromItsStart) {
  for (const std::string room : {"rm_alphabet_caps_e", "rm_numbers_42", "rm_alphabet_small_s"}) {
    SCOPED_TRACE(room);
    HintRoom r(room);
    r.run.frames(kPause - 1);
    EXPECT_FALSE(r.hint().visible);
    r.run.frames(1);
    ASSERT_TRUE(r.hint().visible);
    EXPECT_LT(test::distance(r.at(), r.strokes()[0].front()), 1.0);
    // The event log shows it too: a visible instance whose box holds a checkpoint.
    r.run.script("dump obj_hint");
    const auto records = r.run.records("instance");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["visible"], true);
    EXPECT_TRUE(r.covers_a_checkpoint());
    // It travels the stroke in its writing direction, over checkpoints.
    double last = 0;
    for (int i = 0; i < 8; ++i) {
      r.run.frames(10);
      EXPECT_LT(test::distance_to_stroke(r.at(), r.strokes()[0]), 1.0);
      const double along = test::position_along(r.at(), r.strokes()[0]);
      EXPECT_NEAR(along - last, 60, 1) << "sample " << i;
      last = along;
      EXPECT_TRUE(r.covers_a_checkpoint()) << "sample " << i;
    }
  }
}

TEST(Hint, GoesWhenTheCanvasIsTouchedAndComesBackAfterTheNextPause) {
  HintRoom r("rm_alphabet_caps_e");
  r.run.frames(kPause + 30);
  ASSERT_TRUE(r.hint().visible);
  // A press on the palette leaves it; the canvas, even off the glyph, does not.
  r.run.script("pointer 1820 300\ndown\nframes 5\nup\nframes 1");
  EXPECT_TRUE(r.hint().visible);
  r.run.script("pointer 1500 950\ndown\nframes 1");
  EXPECT_FALSE(r.hint().visible);
  r.run.script("frames 300\nup\nframes " + std::to_string(kPause - 1));
  EXPECT_FALSE(r.hint().visible);
  r.run.frames(1);
  EXPECT_TRUE(r.hint().visible);
  EXPECT_TRUE(r.covers_a_checkpoint());
}

TEST(Hint, ShowsTheNextStrokeOnceOneIsTraced) {
  HintRoom r("rm_alphabet_caps_e");
  r.run.frames(1);
  r.run.script(test::trace_script(r.strokes()[0]) + "frames " + std::to_string(kPause - 1));
  // On the second stroke, near its start: the stick's trace took the
  // checkpoints next to the junction, and the hint starts a little before
  // the first one left.
  ASSERT_TRUE(r.hint().visible);
  EXPECT_LT(test::distance_to_stroke(r.at(), r.strokes()[1]), 1.0);
  EXPECT_LT(test::position_along(r.at(), r.strokes()[1]), 64);
  EXPECT_TRUE(r.covers_a_checkpoint());
}

TEST(Hint, TakesUpAStrokeWhereTheChildLeftIt) {
  HintRoom r("rm_alphabet_caps_s");
  const Stroke& s = r.strokes()[0];
  const Stroke half(s.begin(), s.begin() + static_cast<long>(s.size() / 2));
  double half_length = 0;
  for (size_t i = 1; i < half.size(); ++i) half_length += test::distance(half[i - 1], half[i]);
  r.run.frames(1);
  r.run.script(test::trace_script(half) + "frames " + std::to_string(kPause));
  ASSERT_TRUE(r.hint().visible);
  EXPECT_NEAR(test::position_along(r.at(), s), half_length, 80);
  EXPECT_TRUE(r.covers_a_checkpoint());
}

TEST(Hint, NeverHoldsCompletionBackAndIsGoneOnceTraced) {
  HintRoom r("rm_numbers_04");
  r.run.frames(kPause + 20);
  ASSERT_TRUE(r.hint().visible);
  for (const Stroke& s : r.strokes()) r.run.script(test::trace_script(s) + "frames 100");
  for (int i = 0; i < 400 && r.run.world().global("traced") == 0; ++i) r.run.frames(1);
  EXPECT_EQ(r.run.world().global("traced"), 1);
  r.run.frames(kPause * 2);
  EXPECT_FALSE(r.hint().visible);
}

}  // namespace
}  // namespace ts
