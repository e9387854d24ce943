// The canvas and palette drawn by the real SDL renderer (software, offscreen),
// read back pixel by pixel.
#include <gtest/gtest.h>

#include "platform/sdl/backend.hpp"
#include "tracing_fixture.hpp"

namespace ts::tracing {
namespace {

// The member order matters: run is given the raw pointer of graphics, so graphics must be built
// before it and outlive it. Members are destroyed in reverse order, which gives exactly that.
struct RenderedRoom {
  explicit RenderedRoom(const std::string& room = "rm_test_tracing")
      : graphics(make_offscreen_graphics(ts::test::app().sprites, TRACESPELL_TEST_ASSETS)),
        run(room, 1, graphics.get()) {}
  // The cast is unchecked and the result is dereferenced, so the room must hold an obj_tracer.
  Tracer& tracer() { return *static_cast<Tracer*>(run.world().find("obj_tracer", 0)); }
  // A read outside the surface, or of a surface that does not exist, yields a default pixel
  // instead of failing, so a wrong coordinate shows up as a failed colour check.
  Rgba canvas(int x, int y) { return graphics->surface_pixel(tracer().srf, x, y).value_or(Rgba{}); }
  Rgba screen(int x, int y) { return graphics->surface_pixel(0, x, y).value_or(Rgba{}); }

  std::unique_ptr<Graphics> graphics;
  ts::test::Run run;
};

// Leaves a margin of 15 per channel for the renderer's rounding and ignores alpha, so opacity
// needs a check of its own.
bool is_red(Rgba p) { return p.r > 240 && p.g < 15 && p.b < 15; }

TEST(CanvasRendered, StampsFromOverTheSidebarAreCutAtTheCanvasEdge) {
  RenderedRoom room;
  room.run.script("pointer 1850 900\ndown\nframes 1\npointer 1650 900\nframes 1");
  EXPECT_TRUE(is_red(room.canvas(1650, 900)));
  // Column 1727 is the last of the canvas, since the sidebar takes the right 192 px of 1920 and
  // begins at 1728.
  EXPECT_TRUE(is_red(room.canvas(1727, 900)));
  EXPECT_GT(room.canvas(1727, 900).a, 240);
  EXPECT_TRUE(is_red(room.screen(1727, 900)));
  EXPECT_FALSE(is_red(room.screen(1728, 900))) << "the sidebar shows no paint";
  EXPECT_FALSE(is_red(room.screen(1760, 900)));
}

TEST(CanvasRendered, ASegmentEndingOverTheSidebarPaintsNothingButRemovesDots) {
  RenderedRoom room;
  room.run.script("pointer 1300 200\ndown\nframes 1\npointer 1750 200\nframes 1");
  EXPECT_TRUE(is_red(room.canvas(1300, 200)));
  EXPECT_EQ(room.canvas(1500, 200).a, 0);
  EXPECT_EQ(room.canvas(1700, 200).a, 0);
  EXPECT_EQ(room.run.world().count("obj_dot"), 5);
}

TEST(CanvasRendered, TheChosenSwatchIsDrawnAtOnePointTwo) {
  RenderedRoom room;
  // 60 px right of a swatch's centre lies its colour at scale 1.2 and its white rim at 1.
  auto right_of = [&](int slot) { return room.screen(1824 + 60, 96 + 192 * slot); };
  room.run.script("frames 1");
  EXPECT_TRUE(is_red(right_of(0)));
  EXPECT_EQ(right_of(1), (Rgba{255, 255, 255, 255}));
  // Slot 1 is centred at y 96 + 192 = 288, so a press at y 300 lands on it.
  room.run.script("pointer 1800 300\ndown\nframes 1\nup\nframes 1");
  EXPECT_EQ(right_of(0), (Rgba{255, 255, 255, 255}));
  EXPECT_EQ(right_of(1), (Rgba{0, 128, 0, 255}));
}

// Home stands in front of the canvas: a stroke across it paints the canvas
// under it, and the button stays in sight, drawn as before.
TEST(CanvasRendered, HomeStaysOverThePaint) {
  RenderedRoom room("rm_numbers_01");
  room.run.script("frames 1");
  const Rgba home = room.screen(130, 130);
  // The finger goes down and comes up away from the button and just passes over it in between.
  room.run.script("pointer 600 500\ndown\nframes 1\npointer 130 130\nframes 1\npointer 500 200\nframes 1\nup\nframes 1");
  EXPECT_TRUE(is_red(room.canvas(130, 130)));
  EXPECT_TRUE(is_red(room.screen(600, 500)));
  // Without this, a button that was red to begin with would make the comparison below prove
  // nothing.
  EXPECT_FALSE(is_red(home));
  EXPECT_EQ(room.screen(130, 130), home);
  EXPECT_EQ(room.run.rooms(), std::vector<std::string>{"rm_numbers_01"});
}

TEST(CanvasRendered, ThePaintingIsGoneOnceTraced) {
  RenderedRoom room;
  room.run.script("pointer 500 1000\ndown\nframes 1\nup\nframes 1");
  EXPECT_TRUE(is_red(room.screen(500, 1000)));
  room.run.script(test::kTraceEverything);
  long t = -1;
  // A t of -1 means not traced yet; the limit of 400 frames turns a room that never completes into
  // a failed assertion instead of an endless loop.
  for (int i = 0; i < 400 && t < 0; ++i) {
    room.run.frames(1);
    if (room.run.world().global("traced") == 1) t = room.run.world().frame();
  }
  ASSERT_GT(t, 0);
  EXPECT_EQ(room.screen(500, 1000), (Rgba{255, 255, 255, 255})) << "the room's background shows again";
}

}  // namespace
}  // namespace ts::tracing
