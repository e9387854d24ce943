// Dots and star chains, driven through the real world frame by frame.
#include <gtest/gtest.h>

#include <cmath>

#include "tracing/star.hpp"
#include "tracing_fixture.hpp"

namespace ts::tracing {
namespace {

using test::TraceRoom;

// The first instance of a kind, or null when the room has none. The cast is unchecked, so the kind
// must be one that the world builds as a Star.
Star* star(World& w, const char* kind) { return static_cast<Star*>(w.find(kind, 0)); }

TEST(Dots, APressStraightOntoADotRemovesItInThePressFrame) {
  TraceRoom room;
  room.script("pointer 400 200\ndown\nframes 1");
  EXPECT_EQ(room.count("obj_dot"), 5);
  // Index 0 is now the dot at x 600, so it was the pressed one at x 400 that went, not just one of
  // the six.
  EXPECT_EQ(room.world().find("obj_dot", 0)->x, 600);
}

// One frame's swipe, however long, in any direction: every dot it crosses
// goes, and only those. The test room's dots stand in a row at y 200, x 400
// to 1400, 200 apart.
TEST(Dots, AFastSwipeCannotJumpADot) {
  struct Case {
    const char* what;
    const char* swipe;
    // Dots still standing out of the row's six. A swipe along the row leaves 0, one across it
    // leaves 5.
    int left;
  };
  // Each swipe presses in one frame and makes its whole move in the next, so neither end rests on
  // a dot and just the segment between them can hit. The diagonal runs at 45 degrees from (200, 0)
  // and so meets y 200 at x 400, right on the first dot.
  const Case cases[] = {
      {"rightward over the row", "pointer 300 200\ndown\nframes 1\npointer 1500 200\nframes 1", 0},
      {"leftward over the row", "pointer 1500 200\ndown\nframes 1\npointer 300 200\nframes 1", 0},
      {"downward over one dot", "pointer 600 0\ndown\nframes 1\npointer 600 1000\nframes 1", 5},
      {"upward over one dot", "pointer 1000 1000\ndown\nframes 1\npointer 1000 0\nframes 1", 5},
      {"diagonally down over one dot", "pointer 200 0\ndown\nframes 1\npointer 1000 800\nframes 1", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh room for each case, since the dots removed by one swipe would be missing for the
    // next.
    TraceRoom room;
    room.script(c.swipe);
    EXPECT_EQ(room.count("obj_dot"), c.left);
  }
}

TEST(Dots, AreRemovedInAnyOrderAndOnlyWhileHeld) {
  TraceRoom room;
  room.script("pointer 1400 200\nframes 1\npointer 400 200\nframes 1");  // hovering removes nothing
  EXPECT_EQ(room.count("obj_dot"), 6);
  // The last dot goes first, then one from the middle. The finger lifts in between, so no stroke
  // joins the two places and the dots at 1000 and 1200 stay: 6 - 2 = 4.
  room.script("pointer 1400 200\ndown\nframes 1\nup\nframes 1\npointer 800 200\ndown\nframes 1");
  EXPECT_EQ(room.count("obj_dot"), 4);
}

TEST(Stars, AHitBurstsPopsFliesAndRevealsTheNextStar) {
  TraceRoom room;
  room.script("pointer 400 400\ndown\nframes 1");
  Star* first = star(room.world(), "obj_star");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->state, 1);
  // Drift and spin may go either way, so just their sizes are fixed.
  EXPECT_EQ(std::abs(first->strafe), 5);
  EXPECT_EQ(std::abs(first->rotation), 10);
  EXPECT_EQ(room.count("obj_star_02_dummy"), 0);
  ASSERT_EQ(room.count("obj_star_02"), 1);
  Star* second = star(room.world(), "obj_star_02");
  EXPECT_EQ(second->x, 700);
  EXPECT_EQ(second->y, 400);
  EXPECT_EQ(second->depth, -8) << "a star takes its own depth, not its placeholder's";
  EXPECT_EQ(second->state, 0);
  // One burst is 8 particles; the test of two hits in one frame counts on the same number.
  EXPECT_EQ(room.world().particles().live_particles(), 8u);
  const auto sounds = room.run->records("sound");
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0]["frame"], 1);
  EXPECT_EQ(sounds[0]["priority"], 1);
  // rfind from position 0 can match at the start alone, so this is a prefix check: which of the
  // pops was played is left open.
  EXPECT_EQ(sounds[0]["sound"].get<std::string>().rfind("snd_star_pop_", 0), 0u);
}

TEST(Stars, TheFlightRisesStandsAtNinetyFiveAndFalls) {
  TraceRoom room;
  room.script("pointer 400 400\ndown\nframes 1\nup");
  Star* s = star(room.world(), "obj_star");
  // The star already moves in the frame of the hit: the first rise is 10 - 0.5 * 1 = 9.5. The loop
  // therefore goes on at frame 2.
  double y = 400 - 9.5, x = 400 + s->strafe, angle = s->rotation;
  EXPECT_DOUBLE_EQ(s->y, y);
  EXPECT_DOUBLE_EQ(s->x, x);
  for (int frame = 2; frame <= 40; ++frame) {
    room.script("frames 1");
    // The rise shrinks by 0.5 a frame, reaches zero at frame 20 and is negative, a fall, from
    // frame 21 on.
    y -= 10 - 0.5 * frame;
    x += s->strafe;
    angle += s->rotation;
    EXPECT_NEAR(s->y, y, 1e-9) << "frame " << frame;
    EXPECT_DOUBLE_EQ(s->x, x);
    EXPECT_DOUBLE_EQ(s->angle, angle);
    if (frame == 20) {
      // The top of the flight: 20 * 10 - 0.5 * (1 + 2 + ... + 20) = 200 - 105 = 95 above the
      // start.
      EXPECT_NEAR(s->y, 400 - 95, 1e-9);
    }
  }
}

TEST(Stars, AFlyingStarIsNeverHitAgain) {
  TraceRoom room;
  room.script("pointer 400 400\ndown\nframes 1");
  Star* s = star(room.world(), "obj_star");
  // The finger is still down and is put on the star's latest place before each frame, so a star
  // that could be hit twice would be. Its pointer stays good throughout: after 31 frames the star
  // is at y 338, well inside the room.
  for (int i = 0; i < 30; ++i) room.script("pointer " + std::to_string(s->x) + " " + std::to_string(s->y) + "\nframes 1");
  EXPECT_EQ(room.run->records("sound").size(), 1u);
  EXPECT_EQ(room.count("obj_star_02"), 1) << "the revealed star is elsewhere, untouched";
}

TEST(Stars, AStarRevealedUnderAHeldFingerIsHitInItsNextStep) {
  TraceRoom room;
  room.script("pointer 300 400\ndown\nframes 1\npointer 700 400\nframes 1");
  // obj_star was crossed on the way; obj_star_02 came under the finger.
  ASSERT_EQ(room.count("obj_star_02"), 1);
  // The new star is not tested in the frame that reveals it, although the finger already rests on
  // its place.
  EXPECT_EQ(star(room.world(), "obj_star_02")->state, 0);
  // The finger does not move here. A held pointer counts as a stroke of no length, which is enough
  // for a hit.
  room.script("frames 1");
  EXPECT_EQ(star(room.world(), "obj_star_02")->state, 1);
  EXPECT_EQ(room.count("obj_star_03"), 1);
}

TEST(Stars, AStrokeBeforeAStarAppearedDoesNotCountForIt) {
  TraceRoom room;
  // One swipe over the whole row: obj_star is hit, obj_star_02 appears at x 700
  // after the stroke passed there.
  room.script("pointer 300 400\ndown\nframes 1\npointer 1400 400\nframes 1\npointer 1400 420\nframes 1");
  ASSERT_EQ(room.count("obj_star_02"), 1);
  EXPECT_EQ(star(room.world(), "obj_star_02")->state, 0);
  // The way back runs 20 px below the star's centre at y 400, which is still near enough to hit
  // it.
  room.script("pointer 700 420\nframes 1");
  EXPECT_EQ(star(room.world(), "obj_star_02")->state, 1) << "passing over it again hits it";
}

TEST(Stars, OnlyInChainOrder) {
  TraceRoom room;
  // Over the placeholders of the main chain: no star is there yet.
  room.script("pointer 600 400\ndown\nframes 1\npointer 1400 400\nframes 1\nup\nframes 1");
  // The press at x 600 lies right of obj_star at x 400, so the chain is not started and the three
  // placeholders stay as they are.
  EXPECT_EQ(room.count("obj_star_02_dummy") + room.count("obj_star_03_dummy") + room.count("obj_star_04_dummy"), 3);
  EXPECT_EQ(star(room.world(), "obj_star")->state, 0);
}

TEST(Stars, OneHitRevealsEveryInstanceOfItsPlaceholderKind) {
  TraceRoom room;
  // A second placeholder of the same kind, away from the row, to show that the reveal goes by kind
  // and not by place.
  room.world().create("obj_star_side_02_dummy", 1500, 900);
  room.script("pointer 400 600\ndown\nframes 1");
  EXPECT_EQ(room.count("obj_star_side_02_dummy"), 0);
  ASSERT_EQ(room.count("obj_star_side_02"), 2);
  EXPECT_EQ(room.world().find("obj_star_side_02", 1)->x, 1500);
}

TEST(Stars, TwoHitsInOneFrameBurstFromTheirOwnPlaces) {
  TraceRoom room;
  // A vertical swipe at x 400 crosses the first star of every chain.
  room.script("pointer 400 350\ndown\nframes 1\npointer 400 850\nframes 1");
  for (const char* kind : {"obj_star", "obj_star_side_1", "obj_third_star"}) EXPECT_EQ(star(room.world(), kind)->state, 1);
  // Three bursts of 8 particles each, and one pop for each star.
  EXPECT_EQ(room.world().particles().live_particles(), 24u);
  EXPECT_EQ(room.run->records("sound").size(), 3u);
}

TEST(Stars, EveryChainOfFourRunsToItsEnd) {
  for (auto [first, last, row] : {std::tuple{"obj_star", "obj_star_04", 400}, std::tuple{"obj_star_side_1", "obj_star_side_04", 600},
                                  std::tuple{"obj_third_star", "obj_third_star_04", 800}}) {
    TraceRoom room;
    const std::string y = std::to_string(row);
    room.script("pointer 300 " + y + "\ndown\nframes 1");
    // Four sweeps are just enough: a revealed star waits for a later stroke, so each sweep over
    // the row hits one link. Even sweeps go right and odd ones left, so every sweep starts where
    // the last one ended.
    for (int sweep = 0; sweep < 4; ++sweep) room.script(std::string("pointer ") + (sweep % 2 ? "300 " : "1400 ") + y + "\nframes 1");
    EXPECT_EQ(star(room.world(), first)->state, 1) << first;
    ASSERT_EQ(room.count(last), 1) << last;
    EXPECT_EQ(star(room.world(), last)->state, 1) << last;
    // The depth that obj_star_02 has too: the last link does not take over its placeholder's
    // either.
    EXPECT_EQ(room.world().find(last, 0)->depth, -8);
  }
}

TEST(Stars, ASideDriftingStarFallsOnAndIsRemovedBelowTheRoom) {
  TraceRoom room;
  room.script("pointer 400 400\ndown\nframes 1\nup");
  Star* s = star(room.world(), "obj_star");
  // Copied now because the star is destroyed during the loop, after which s must not be used.
  const int id = s->id();
  long frame = 1;
  // The world is asked anew each time instead of reading through s. The limit of 500 frames ends
  // the loop should the star never leave.
  while (room.world().find("obj_star", 0) && room.world().find("obj_star", 0)->id() == id && frame < 500) {
    room.script("frames 1");
    ++frame;
  }
  // It falls from 305 with speeds 0.5, 1, ... until it is more than its
  // sprite's height below the room.
  const double height = room.world().sprite("spr_star")->height;
  double y = 305, v = 0;
  // The fall is counted from the top of the flight, reached at frame 20 at y 400 - 95 = 305. After
  // k more frames the star is at 305 + 0.25 * k * (k + 1).
  long expected = 20;
  while (y <= 1080 + height) {
    ++expected;
    v += 0.5;
    y += v;
  }
  // Removed in the first step that finds it below: the frame after it got there.
  EXPECT_EQ(frame, expected + 1);
}

}  // namespace
}  // namespace ts::tracing
