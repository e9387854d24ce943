// A frame whose drawing is the same as the last one's is not drawn again:
// the real app in a still room draws once, then nothing until something
// moves; a wiggle, paint on an off-screen image or a lost window picture
// draw again, and what is drawn is what the world asked for, in order.
#include <gtest/gtest.h>

#include "engine/same_frame_skip.hpp"
#include "support/harness.hpp"

namespace ts {
namespace {

// The real graphics' side: counts frames and keeps the calls of the last one.
class CountingGraphics final : public Graphics {
 public:
  bool active() const override { return true; }
  void begin_frame(int, int, Colour) override { calls.clear(); }
  void end_frame() override { ++frames; }
  void draw_sprite(const SpriteInfo& s, int f, double x, double y, double, double, double, Colour, double) override {
    calls.push_back(s.name + "/" + std::to_string(f) + "@" + std::to_string(x) + "," + std::to_string(y));
  }
  void set_colour(Colour) override { calls.push_back("colour"); }
  void fill_circle(double, double, double) override { calls.push_back("circle"); }
  void set_blend_normal() override {}
  SurfaceId surface_create(int, int) override { return ++surfaces; }
  bool surface_exists(SurfaceId id) const override { return id > 0 && id <= surfaces; }
  void surface_clear(SurfaceId, Colour, double) override { calls.push_back("clear"); }
  void surface_set_target(SurfaceId) override { calls.push_back("target"); }
  void surface_reset_target() override { calls.push_back("screen"); }
  void draw_surface(SurfaceId, double, double) override { calls.push_back("surface"); }
  void surface_free(SurfaceId) override {}
  bool save_png(const std::string&) override { return false; }

  long frames = 0;
  int surfaces = 0;
  std::vector<std::string> calls;
};

TEST(SameFrameSkip, StillRoomDrawsOnceUntilSomethingMoves) {
  CountingGraphics real;
  SameFrameSkip skip(real);
  test::Run run("rm_menu", 1, &skip);
  run.frames(1);
  EXPECT_EQ(real.frames, 1);
  EXPECT_TRUE(skip.drew_last_frame());
  const std::vector<std::string> first = real.calls;
  EXPECT_FALSE(first.empty());

  run.frames(600);  // ten still seconds
  EXPECT_EQ(real.frames, 1);
  EXPECT_FALSE(skip.drew_last_frame());
  EXPECT_EQ(skip.frames_skipped(), 600);

  // A press that starts no wiggle and moves nothing still changes nothing.
  run.script("pointer 5 5\ndown\nframes 3\nup\nframes 3");
  EXPECT_EQ(real.frames, 1);

  // A lost window picture draws the same frame once more, exactly.
  skip.invalidate();
  run.frames(2);
  EXPECT_EQ(real.frames, 2);
  EXPECT_EQ(real.calls, first);
}

TEST(SameFrameSkip, WiggleDrawsEveryFrameItMovesAndPaintAlwaysDraws) {
  CountingGraphics real;
  SameFrameSkip skip(real);
  test::Run run("rm_menu", 1, &skip);
  run.frames(5);
  const long before = real.frames;
  // Press and release on a section button: it wiggles for 20 steps, then the
  // room changes; every one of those frames differs from the one before.
  run.script("tap obj_menu_btn_numbers\nframes 18");
  EXPECT_GE(real.frames - before, 19);

  // Off-screen drawing (the tracing canvas) never counts as the same frame.
  SameFrameSkip direct(real);
  for (int i = 0; i < 3; ++i) {
    direct.begin_frame(1920, 1080, kWhite);
    direct.surface_set_target(1);
    direct.fill_circle(10, 10, 50);
    direct.surface_reset_target();
    direct.draw_surface(1, 0, 0);
    direct.end_frame();
    EXPECT_TRUE(direct.drew_last_frame());
  }
  EXPECT_EQ(real.calls, (std::vector<std::string>{"target", "circle", "screen", "surface"}));
}

}  // namespace
}  // namespace ts
