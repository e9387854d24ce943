// The canvas: brush circles stamped along the stroke, cut at the canvas's
// edge, never over the sidebar; made at the first draw, rebuilt when lost,
// released at room end, hidden once the trace is complete.
#include <gtest/gtest.h>

#include "tracing_fixture.hpp"

namespace ts::tracing {
namespace {

using test::TraceRoom;
using Pixel = RecordingGraphics::Pixel;

constexpr Pixel kRed{255, 0, 0, 255};
// Transparent white, not just alpha 0: comparisons with it check the colour channels too.
constexpr Pixel kClear{255, 255, 255, 0};

TEST(Canvas, IsMadeAtTheFirstDrawTransparentAndOfTheCanvasSize) {
  TraceRoom room;
  // Entering the room makes no surface; the first frame that is drawn does.
  EXPECT_EQ(room.graphics.surfaces_made(), 0);
  room.script("frames 1");
  ASSERT_TRUE(room.graphics.surface_exists(room.tracer().srf));
  EXPECT_EQ(room.canvas(0, 0), kClear);
  // The far corner pins the size at 1728 by 1080, as indices start at 0.
  EXPECT_EQ(room.canvas(1727, 1079), kClear);
  EXPECT_EQ(room.canvas(1728, 0), Pixel{}) << "the canvas ends left of the sidebar";
  ASSERT_EQ(room.graphics.surfaces_drawn().size(), 1u);
  EXPECT_EQ(room.graphics.surfaces_drawn()[0].x, 0);
  EXPECT_EQ(room.graphics.surfaces_drawn()[0].y, 0);
}

TEST(Canvas, APressStampsOneBrushCircle) {
  TraceRoom room;
  room.script("pointer 500 500\ndown\nframes 1");
  EXPECT_EQ(room.canvas(500, 500), kRed);
  // The pairs at 49 and 51 px bracket a brush radius of about 50 px without depending on how the
  // rim pixel itself is rounded.
  EXPECT_TRUE(room.painted(500 + 49, 500));
  EXPECT_FALSE(room.painted(500 + 51, 500));
  EXPECT_FALSE(room.painted(500, 500 - 51));
  // A held, motionless pointer keeps stamping at the same place and nowhere else.
  const long before = room.graphics.painted_pixels(room.tracer().srf);
  room.script("frames 5");
  EXPECT_EQ(room.graphics.painted_pixels(room.tracer().srf), before);
}

TEST(Canvas, AStrokePaintsItsWholeSegment) {
  TraceRoom room;
  // The pointer covers 700 px in a single frame, so the paint between the two ends has to come
  // from stamps along the segment, not from the pointer's reported positions.
  room.script("pointer 300 900\ndown\nframes 1\npointer 1000 900\nframes 1");
  for (int x = 300; x <= 1000; x += 50) EXPECT_EQ(room.canvas(x, 900), kRed) << x;
  // Halfway along, the stroke must be as wide as a single stamp, 49 px in and 51 px out, with no
  // narrowing between samples.
  EXPECT_TRUE(room.painted(650, 900 - 49));
  EXPECT_FALSE(room.painted(650, 900 - 51));
}

TEST(Canvas, ANewPressNeverJoinsTheLastStroke) {
  TraceRoom room;
  // The pointer moves while the finger is up. If the old position were kept as the start of the
  // new segment, x 650 would be painted, though it lies 350 px from both presses.
  room.script("pointer 300 900\ndown\nframes 1\nup\nframes 1\npointer 1000 900\ndown\nframes 1");
  EXPECT_TRUE(room.painted(300, 900));
  EXPECT_TRUE(room.painted(1000, 900));
  EXPECT_FALSE(room.painted(650, 900));
}

TEST(Canvas, StampsAreCutAtTheCanvasEdgeWhenTheSegmentStartsOverTheSidebar) {
  TraceRoom room;
  room.script("pointer 1850 900\ndown\nframes 1\npointer 1650 900\nframes 1");
  EXPECT_EQ(room.canvas(1650, 900), kRed);
  EXPECT_EQ(room.canvas(1727, 900), kRed) << "stamps from over the sidebar reach the canvas edge";
  // With a 50 px brush, paint 49 px above the line needs a stamp centred within about 10 px of
  // this column, so the stroke has its full width right at the edge.
  EXPECT_EQ(room.canvas(1727, 900 - 49), kRed);
  EXPECT_EQ(room.canvas(1728, 900), Pixel{}) << "nothing lies beyond the canvas";
}

TEST(Canvas, ASegmentEndingOverTheSidebarPaintsNothingButStillRemovesDots) {
  TraceRoom room;
  room.script("pointer 1300 200\ndown\nframes 1");
  // The press has already left its own circle at x 1300, so the sidebar segment is judged by
  // whether this count grows.
  const long before = room.graphics.painted_pixels(room.tracer().srf);
  room.script("pointer 1750 200\nframes 1");
  EXPECT_EQ(room.graphics.painted_pixels(room.tracer().srf), before);
  EXPECT_FALSE(room.painted(1400, 200));
  EXPECT_EQ(room.count("obj_dot"), 5) << "the dot at x 1400 is crossed";
  // x exactly W - 192 counts as the sidebar too.
  room.script("pointer 1728 500\nframes 1");
  EXPECT_FALSE(room.painted(1700, 500));
}

// With the palette on the left the canvas lies right of it, at x 192, and
// each rule at the sidebar's edge holds mirrored: the edge x 192 belongs to
// the sidebar, stamps are cut at the canvas's left edge.
TEST(Canvas, WithThePaletteOnTheLeftLiesRightOfItAndKeepsTheEdgeRulesMirrored) {
  Settings left;
  left.palette_left = true;
  TraceRoom room("rm_test_tracing", left);
  room.script("frames 1");
  ASSERT_EQ(room.graphics.surfaces_drawn().size(), 1u);
  EXPECT_EQ(room.graphics.surfaces_drawn()[0].x, 192);
  EXPECT_EQ(room.canvas(1727, 1079), kClear) << "the canvas is as wide as on the right";
  room.script("pointer 692 500\ndown\nframes 1\nup\nframes 1");
  EXPECT_EQ(room.canvas(500, 500), kRed) << "a stamp lands under the finger";
  EXPECT_FALSE(room.painted(500 + 51, 500));

  // A segment from over the sidebar onto the canvas paints all of it, cut at the canvas's edge.
  room.script("pointer 70 900\ndown\nframes 1\npointer 342 900\nframes 1\nup\nframes 1");
  EXPECT_EQ(room.canvas(150, 900), kRed);
  EXPECT_EQ(room.canvas(0, 900), kRed);
  EXPECT_EQ(room.canvas(0, 900 - 49), kRed);

  // A segment whose end is over the sidebar, or on its edge, paints nothing.
  room.script("pointer 592 200\ndown\nframes 1");
  const long before = room.graphics.painted_pixels(room.tracer().srf);
  room.script("pointer 170 200\nframes 1\npointer 192 200\nframes 1\npointer 192 700\nframes 1\nup\nframes 1");
  EXPECT_EQ(room.graphics.painted_pixels(room.tracer().srf), before);
}

TEST(Canvas, AColourChangeChangesOnlyLaterStamps) {
  TraceRoom room;
  // Swatches are 192 px apart from y 96, so slot 2 is centred at y 480 and a press at y 500 picks
  // it. The finger is lifted between the three presses, so no stroke joins them.
  room.script("pointer 400 900\ndown\nframes 1\nup\nframes 1\n"
              "pointer 1800 500\ndown\nframes 1\nup\nframes 1\n"  // slot 2: yellow
              "pointer 800 900\ndown\nframes 1\nup\nframes 1");
  EXPECT_EQ(room.canvas(400, 900), kRed);
  EXPECT_EQ(room.canvas(800, 900), (Pixel{255, 255, 0, 255}));
}

TEST(Canvas, ALostCanvasIsRebuiltEmpty) {
  TraceRoom room;
  // The finger must be up before the surface is lost: a held pointer goes on stamping in place and
  // would repaint the very spot checked below.
  room.script("pointer 500 500\ndown\nframes 1\nup\nframes 1");
  room.graphics.lose_surfaces();
  room.script("frames 1");
  ASSERT_TRUE(room.graphics.surface_exists(room.tracer().srf));
  // One surface from the first draw and one from the draw after the loss.
  EXPECT_EQ(room.graphics.surfaces_made(), 2);
  EXPECT_FALSE(room.painted(500, 500));
}

TEST(Canvas, IsReleasedAtRoomEnd) {
  TraceRoom room;
  room.script("pointer 500 500\ndown\nframes 1\nup\nframes 1");
  for (int i = 0; i < 20; ++i) {
    room.world().restart_room();
    // The surface is made when a frame is drawn, so each visit needs a frame for its release at
    // the next restart to be exercised.
    room.script("frames 1");
  }
  EXPECT_EQ(room.graphics.live_surfaces(), 1u);
  // One for the first visit and one for each of the 20 restarts; with a single surface left alive,
  // the other 20 were freed.
  EXPECT_EQ(room.graphics.surfaces_made(), 21);
  EXPECT_FALSE(room.painted(500, 500)) << "a restarted room starts with an empty canvas";
}

TEST(Canvas, SweptStampsPaintTheSameImageAsOneCirclePerSample) {
  // The strokes mix fractional coordinates, a move of a quarter pixel, ends over the sidebar and a
  // point above the room at y -30, where rounding and clipping could make the two ways of stamping
  // differ.
  const char* strokes =
      "pointer 210.5 130.25\ndown\nframes 1\npointer 1210.75 655.5\nframes 1\npointer 1211 655.5\nframes 1\n"
      "pointer 1900 40\nframes 1\npointer 1500.3 1070\nframes 1\npointer 20 1079\nframes 1\nup\nframes 1\n"
      "pointer 1790 700\ndown\nframes 1\npointer 1600 300\nframes 1\npointer 1000 -30\nframes 1\nup\nframes 1";
  TraceRoom swept, per_sample;
  per_sample.graphics.set_swept_stamps(false);
  swept.script(strokes);
  per_sample.script(strokes);
  const auto* a = swept.graphics.pixels(swept.tracer().srf);
  const auto* b = per_sample.graphics.pixels(per_sample.tracer().srf);
  ASSERT_TRUE(a && b);
  // Guards against two empty canvases comparing equal.
  EXPECT_GT(swept.graphics.painted_pixels(swept.tracer().srf), 100000);
  // Compared inside EXPECT_TRUE so that a failure does not try to print two buffers of 1728 * 1080
  // pixels.
  EXPECT_TRUE(*a == *b);
}

}  // namespace
}  // namespace ts::tracing
