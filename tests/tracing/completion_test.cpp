// Completion and the celebration, frame by frame through the real world.
#include <gtest/gtest.h>

#include "tracing/kinds.hpp"
#include "tracing_fixture.hpp"

namespace ts::tracing {
namespace {

using test::TraceRoom;

TEST(Completion, ARoomWithoutCheckpointsCompletesInItsFirstStepDespitePlaceholders) {
  TraceRoom room("rm_test_tracing_tall");
  // Nothing has been stepped yet: completion comes from a step, not from loading the room.
  EXPECT_EQ(room.traced(), 0);
  room.script("frames 1");
  EXPECT_EQ(room.traced(), 1);
  // The placeholder is still there after completion, so it did not count as an open checkpoint.
  EXPECT_EQ(room.count("obj_star_03_dummy"), 1);
  EXPECT_TRUE(room.graphics.surfaces_drawn().empty()) << "the canvas is hidden from the frame of completion on";
}

TEST(Completion, WaitsForTheLastStarToFallAndForTheFingerToLift) {
  TraceRoom room;
  // Cuts the script before its last "up", so the same strokes are made but the finger stays on the
  // screen.
  room.script(std::string(test::kTraceEverything).substr(0, std::string(test::kTraceEverything).rfind("up")));
  EXPECT_EQ(room.count("obj_dot"), 0);
  // The finger stays down: nothing completes, however long.
  room.script("frames 300");
  EXPECT_EQ(room.traced(), 0);
  EXPECT_EQ(room.count("obj_star_04"), 0) << "every star has fallen out by now";
  // With dots and stars gone, the lift is the one condition left, and it takes effect in the very
  // next step.
  room.script("up\nframes 1");
  EXPECT_EQ(room.traced(), 1);
}

TEST(Completion, AFallingStarHoldsBackCompletionUntilItIsBelowTheRoom) {
  TraceRoom room;
  room.script(test::kTraceEverything);
  // Both are frame numbers, with -1 for not seen yet.
  long last_star_gone = -1;
  long t = -1;
  for (int i = 0; i < 400 && t < 0; ++i) {
    bool any_star = false;
    for (const auto kind : kCounted) any_star = any_star || room.count(std::string(kind)) > 0;
    // Looked at before the step, so this is the frame at whose end the room was first empty of
    // counted kinds. The step that follows is the first that can find it so, hence the difference
    // of 1 below.
    if (!any_star && last_star_gone < 0) last_star_gone = room.world().frame();
    room.script("frames 1");
    if (room.traced() == 1) t = room.world().frame();
  }
  // Guards the comparison: a value of -1, or one too early for a star's flight, would mean that
  // the strokes had not been played.
  ASSERT_GT(last_star_gone, 20);
  EXPECT_EQ(t, last_star_gone + 1) << "the first step after the last star left";
}

TEST(Celebration, FollowsTheTimeline) {
  TraceRoom room;
  room.script(test::kTraceEverything);
  // The world stands at the frame of completion on return, so the offsets below count from t.
  const long t = room.run_until_traced();
  ASSERT_GT(t, 0);
  EXPECT_TRUE(room.graphics.surfaces_drawn().empty());
  EXPECT_EQ(room.world().find("obj_zero", 0)->image_index, 1);
  // Well past the last burst at t + 31, so that a fourth burst or a second cheer would show up in
  // the lists.
  room.script("frames 100");
  // Three pops 15 frames apart, the first one frame after completion.
  EXPECT_EQ(room.run->sound_frames("sound1"), (std::vector<long>{t + 1, t + 16, t + 31}));
  EXPECT_EQ(room.run->sound_frames("snd_yeah"), (std::vector<long>{t + 31}));
  // The pop before the cheer, both at priority 0.
  const auto sounds = room.run->records("sound");
  // The sounds of the frame t + 31 in the order of the log, which is the order they were played
  // in.
  std::vector<std::string> last;
  for (const auto& s : sounds)
    if (s["frame"] == t + 31) {
      last.push_back(s["sound"]);
      EXPECT_EQ(s["priority"], 0);
    }
  EXPECT_EQ(last, (std::vector<std::string>{"sound1", "snd_yeah"}));
  // The side for the next burst moves on with each one; it starts at Middle, as the restart test
  // shows, and stands at Left after three.
  EXPECT_EQ(room.tracer().next, Tracer::Burst::Left);
}

TEST(Celebration, BurstsConfettiFromTheBottomEdge) {
  TraceRoom room;
  room.script(test::kTraceEverything);
  const long t = room.run_until_traced();
  room.script("frames 1");
  // The count covers the whole particle layer, so exactly 300 also means that no sparks of the
  // star bursts are left.
  EXPECT_EQ(room.world().particles().live_particles(), 300u);
  room.script("frames 15");
  EXPECT_EQ(room.world().particles().live_particles(), 600u);
  room.script("frames 15");
  // The counts add up because the first burst is just 30 frames old here, half a second, and no
  // confetti dies before one second.
  EXPECT_EQ(room.world().particles().live_particles(), 900u);
  EXPECT_EQ(room.world().frame(), t + 31);
  // Confetti lives one to five seconds; 6 seconds on, all is gone.
  room.script("frames 360");
  EXPECT_EQ(room.world().particles().live_particles(), 0u);
}

TEST(Celebration, ParticlesAreDrawnOverThePaletteAndTheStars) {
  TraceRoom room;
  room.script("pointer 400 400\ndown\nframes 1");  // a star burst; the revealed star waits at x 700
  // The calls are in painting order, so a higher index lies on top. The sparks use spr_shape_star,
  // a different sprite from the stars' own spr_star.
  const auto& calls = room.graphics.sprites();
  auto last = [&](const std::string& sprite) {
    long at = -1;
    for (size_t i = 0; i < calls.size(); ++i)
      if (calls[i].sprite == sprite) at = static_cast<long>(i);
    return at;
  };
  long first_spark = -1;
  for (size_t i = 0; i < calls.size() && first_spark < 0; ++i)
    if (calls[i].sprite == "spr_shape_star") first_spark = static_cast<long>(i);
  ASSERT_GE(first_spark, 0);
  EXPECT_EQ(calls[static_cast<size_t>(first_spark)].tint, (Colour{225, 176, 0}));
  // The last palette call must come before the first spark; comparing these two ends covers all
  // the calls between.
  EXPECT_LT(last("spr_colors"), first_spark);
  EXPECT_LT(last("spr_star"), first_spark);
}

TEST(Celebration, BringsUpNextAndRefreshAtTheEnd) {
  TraceRoom room;
  // The buttons come from kinds outside tracing, so a build without them skips the test instead of
  // failing it.
  if (!room.world().kinds().find("obj_button") || !room.world().kinds().find("obj_refresh_btn"))
    GTEST_SKIP() << "the navigation buttons are not registered in this build";
  room.script(test::kTraceEverything);
  const long t = room.run_until_traced();
  room.script("frames 60");
  EXPECT_EQ(room.world().frame(), t + 60);
  // Checked one frame early to pin the moment: nothing at t + 60, both buttons at t + 61.
  EXPECT_EQ(room.count("obj_button"), 0);
  room.script("frames 1");
  ASSERT_EQ(room.count("obj_button"), 1);
  ASSERT_EQ(room.count("obj_refresh_btn"), 1);
  EXPECT_EQ(room.world().find("obj_button", 0)->x, 1600);
  EXPECT_EQ(room.world().find("obj_button", 0)->y, 992);
  EXPECT_EQ(room.world().find("obj_refresh_btn", 0)->x, 1408);
  EXPECT_EQ(room.world().find("obj_refresh_btn", 0)->y, 992);
}

TEST(Celebration, AfterCompletionNothingIsPaintedButThePaletteStillWorks) {
  TraceRoom room("rm_test_tracing_tall");
  // This room has no checkpoints, so the first frame completes it and the press comes after
  // completion.
  room.script("frames 1\npointer 500 500\ndown\nframes 1\nup\nframes 1");
  EXPECT_EQ(room.graphics.painted_pixels(room.tracer().srf), 0);
  EXPECT_TRUE(room.graphics.surfaces_drawn().empty());
  room.script("pointer 1800 300\ndown\nframes 1\nup\nframes 1");
  // The press over the sidebar still picks a colour, here the second of the list.
  EXPECT_EQ(room.tracer().brushcolor, kBrushColors[1]);
}

TEST(Restart, GivesAFreshTrace) {
  TraceRoom room;
  room.script(test::kTraceEverything);
  ASSERT_GT(room.run_until_traced(), 0);
  // Past t + 61, when the buttons come up, and with confetti still in the air, so the restart has
  // all of it to clear away.
  room.script("frames 70");
  room.world().restart_room();
  room.script("frames 1");
  EXPECT_EQ(room.traced(), 0);
  EXPECT_EQ(room.world().find("obj_zero", 0)->image_index, 0);
  EXPECT_EQ(room.count("obj_dot"), 6);
  for (const char* kind : {"obj_star", "obj_star_side_1", "obj_third_star"}) EXPECT_EQ(room.count(kind), 1);
  EXPECT_EQ(room.count("obj_star_02"), 0);
  EXPECT_EQ(room.count("obj_star_04_dummy"), 1);
  // Asked just where the kind is registered, so the rest of the test also runs in builds without
  // the buttons.
  if (room.world().kinds().find("obj_button")) {
    EXPECT_EQ(room.count("obj_button"), 0);
  }
  if (room.world().kinds().find("obj_refresh_btn")) {
    EXPECT_EQ(room.count("obj_refresh_btn"), 0);
  }
  EXPECT_EQ(room.graphics.painted_pixels(room.tracer().srf), 0);
  // Back from Left, where the finished celebration had put it.
  EXPECT_EQ(room.tracer().next, Tracer::Burst::Middle);
  EXPECT_EQ(room.world().particles().live_particles(), 0u) << "the old room's confetti is released with it";
}

TEST(Restart, ThousandRestartsKeepOneSystemOneCanvasAndTwoTypes) {
  TraceRoom room;
  for (int i = 0; i < 1000; ++i) {
    // Each visit leaves a burst in flight and a painted canvas behind, so anything not released at
    // room end would pile up to about a thousand by the last check.
    room.script("pointer 400 400\ndown\nframes 1\nup");  // a star burst in every visit
    room.world().restart_room();
  }
  // The canvas is made at the first draw, so the last visit needs a frame before its one surface
  // can be counted.
  room.script("frames 1");
  const ParticleWorld& layer = room.world().particles();
  EXPECT_EQ(layer.live_systems(), 1u);
  EXPECT_EQ(layer.live_types(), 2u);
  EXPECT_EQ(layer.live_particles(), 0u);
  EXPECT_EQ(room.graphics.live_surfaces(), 1u);
}

}  // namespace
}  // namespace ts::tracing
