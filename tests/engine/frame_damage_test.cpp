// A frame whose drawing is the same as the last one's is not drawn again:
// the real app in a still room draws once, then nothing until something
// moves; a wiggle, paint on an off-screen image or a lost window picture
// draw again, and what is drawn is what the world asked for, in order.
#include <gtest/gtest.h>

#include "engine/frame_damage.hpp"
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

TEST(FrameDamage, StillRoomDrawsOnceUntilSomethingMoves) {
  CountingGraphics real;
  FrameDamage skip(real);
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

TEST(FrameDamage, WiggleDrawsEveryFrameItMoves) {
  CountingGraphics real;
  FrameDamage damage(real);
  test::Run run("rm_menu", 1, &damage);
  run.frames(5);
  const long before = real.frames;
  // Press and release on a section button: it wiggles for 20 steps, then the
  // room changes; every one of those frames differs from the one before, and
  // only around the button.
  run.script("tap obj_menu_btn_numbers\nframes 1");
  ASSERT_TRUE(damage.drew_last_frame());
  EXPECT_FALSE(damage.drew_whole());
  run.script("frames 17");
  EXPECT_GE(real.frames - before, 19);
}

// Paint on an off-screen image always reaches the real graphics; the frame
// changes only where the painted image shows.
TEST(FrameDamage, PaintDrawsWhereItShows) {
  CountingGraphics real;
  FrameDamage damage(real);
  const SurfaceId canvas = damage.surface_create(1000, 800);
  const auto frame = [&](bool paint, bool show, double x) {
    damage.begin_frame(1920, 1080, kWhite);
    if (paint) {
      damage.surface_set_target(canvas);
      damage.fill_circle(x, 100, 20);
      damage.surface_reset_target();
    }
    if (show) damage.draw_surface(canvas, 500, 200);
    damage.end_frame();
  };
  // Some damage, all of it inside `r`.
  const auto inside = [](const std::vector<PixelRect>& parts, PixelRect r) {
    for (const PixelRect& p : parts)
      if (p.x < r.x || p.y < r.y || p.x + p.w > r.x + r.w || p.y + p.h > r.y + r.h) return false;
    return !parts.empty();
  };
  frame(false, true, 0);
  EXPECT_TRUE(damage.drew_whole());  // the first frame
  frame(false, true, 0);
  EXPECT_FALSE(damage.drew_last_frame());

  frame(true, true, 100);  // a stamp at (600, 300) on the frame
  ASSERT_TRUE(damage.drew_last_frame());
  EXPECT_FALSE(damage.drew_whole());
  EXPECT_TRUE(inside(damage.damage(), {550, 250, 100, 100})) << "the damage holds only the stamp";
  EXPECT_EQ(real.calls, (std::vector<std::string>{"target", "circle", "screen", "surface"}));

  // Painted while the image is not on the frame: the paint is played at
  // once; the frame changes where the image was, and the stamp shows when
  // the image comes back.
  frame(true, false, 300);
  EXPECT_EQ(real.calls, (std::vector<std::string>{"target", "circle", "screen"}));
  EXPECT_TRUE(damage.drew_last_frame());
  frame(false, true, 0);
  ASSERT_TRUE(damage.drew_last_frame());
  EXPECT_TRUE(inside(damage.damage(), {496, 196, 1008, 808})) << "where the image is";
  frame(false, true, 0);
  EXPECT_FALSE(damage.drew_last_frame());
}

}  // namespace
}  // namespace ts
