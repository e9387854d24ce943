// The particle layer: births within their ranges and regions, per-frame
// change, wiggle and gravity, life, release, and stale handles.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/particles.hpp"
#include "support/recording_graphics.hpp"

namespace ts {
namespace {

// Each test builds a fresh Layer, which holds one particle world with a system, a type and an
// emitter already made. The usual path is to edit the type through t(), burst particles from the
// emitter, and read them back as the sprite calls that drawn() records. Nothing moves until a test
// calls world.step, so a burst drawn straight away shows the values given at birth. Bursts and
// steps take their numbers from the same generator. The handles are initialised from world, so
// world has to stay declared before them.
struct Layer {
  ParticleWorld world;
  Random random;
  ParticleHandle sys = world.create_system();
  ParticleHandle type = world.create_type();
  ParticleHandle emitter = world.create_emitter(sys);
  SpriteInfo image{"spr_test", 8, 8, 4, 4, 1, {}};
  RecordingGraphics graphics;

  Layer() { world.set_star_image(&image); }
  // The type is looked up on each call and dereferenced unchecked. The look-up gives null once the
  // type is destroyed, so don't call this after destroy_type.
  ParticleType& t() { return *world.type(type); }
  // The particles as the next draw shows them.
  std::vector<RecordingGraphics::SpriteCall> drawn() {
    graphics.begin_frame(100, 100, kWhite);
    world.draw_system(sys, graphics);
    return graphics.sprites();
  }
};

TEST(Particles, BirthsLieInTheirRegion) {
  struct Case {
    RegionShape shape;
    Distribution distribution;
  };
  for (Case c : {Case{RegionShape::Ellipse, Distribution::Gaussian}, Case{RegionShape::Ellipse, Distribution::Linear},
                 Case{RegionShape::Rectangle, Distribution::Linear}, Case{RegionShape::Line, Distribution::Linear}}) {
    Layer l;
    l.world.set_region(l.sys, l.emitter, 100, 116, 200, 216, c.shape, c.distribution);
    l.world.burst(l.sys, l.emitter, l.type, 500, l.random);
    double far = 0;
    for (const auto& p : l.drawn()) {
      // The region spans 100 to 116 across and 200 to 216 down: centre (108, 208), half-size 8.
      // This maps it onto -1 to 1, so x = 116 gives u = 1.
      const double u = (p.x - 108) / 8, v = (p.y - 208) / 8;
      ASSERT_LE(std::abs(u), 1 + 1e-9);
      ASSERT_LE(std::abs(v), 1 + 1e-9);
      if (c.shape == RegionShape::Ellipse) {
        ASSERT_LE(u * u + v * v, 1 + 1e-9);
      }
      // The line runs from corner (100, 200) to corner (116, 216), the diagonal on which u equals
      // v.
      if (c.shape == RegionShape::Line) {
        ASSERT_NEAR(u, v, 1e-9);
      }
      // The bounds above would also hold if every birth fell on the centre; the farthest one rules
      // that out.
      far = std::max(far, std::hypot(u, v));
    }
    EXPECT_GT(far, 0.5) << "births spread over the region";
  }
}

TEST(Particles, AGaussianRegionGathersAboutItsCentre) {
  Layer l;
  l.world.set_region(l.sys, l.emitter, -1, 1, -1, 1, RegionShape::Ellipse, Distribution::Gaussian);
  l.world.burst(l.sys, l.emitter, l.type, 2000, l.random);
  int inner = 0;
  // Half the radius encloses a quarter of the area, so an even spread would give about 500 of
  // 2000; the test asks for more than 1200.
  for (const auto& p : l.drawn()) inner += std::hypot(p.x, p.y) < 0.5;
  EXPECT_GT(inner, 2000 * 0.6) << "uniform would put a quarter there";
}

TEST(Particles, ValuesAreDrawnInTheirRangesAndColoursPerChannel) {
  Layer l;
  l.t().size = {0.4, 0.6, 0, 0};
  l.t().orientation = {0, 360, 0, 0};
  l.t().red = {0, 255};
  l.t().green = {10, 20};
  l.t().blue = {7, 7};
  l.world.burst(l.sys, l.emitter, l.type, 400, l.random);
  bool dark = false, bright = false;
  for (const auto& p : l.drawn()) {
    EXPECT_GE(p.xscale, 0.4);
    EXPECT_LT(p.xscale, 0.6);
    EXPECT_GE(p.angle, 0);
    EXPECT_LT(p.angle, 360);
    EXPECT_GE(p.tint.g, 10);
    EXPECT_LE(p.tint.g, 20);
    EXPECT_EQ(p.tint.b, 7);
    // An even spread over 0 to 255 would put about 47 of the 400 particles under 30 and as many
    // over 225, so missing either end means the range is not covered.
    dark = dark || p.tint.r < 30;
    bright = bright || p.tint.r > 225;
  }
  EXPECT_TRUE(dark && bright);
}

TEST(Particles, MoveWithChangeAndGravityAndStopAtZeroSpeed) {
  Layer l;
  l.t().speed = {3, 3, -1, 0};
  l.t().direction = {0, 0, 0, 0};
  l.t().gravity = 0.5;
  l.t().gravity_direction = 270;
  // A region of no size puts the birth at exactly (0, 0), so the positions below are pure
  // movement.
  l.world.set_region(l.sys, l.emitter, 0, 0, 0, 0, RegionShape::Rectangle, Distribution::Linear);
  l.world.burst(l.sys, l.emitter, l.type, 1, l.random);
  // speeds 2, 1, 0, 0 to the right; gravity 0.5, 1, 1.5, 2 down.
  const double xs[] = {2, 3, 3, 3};
  // Running sums of those speeds: y is 0.5, then 0.5 + 1 = 1.5, 1.5 + 1.5 = 3 and 3 + 2 = 5. The
  // change applies before the move, so the first step covers 2, not 3; a speed allowed below zero
  // would pull x back from 3.
  const double ys[] = {0.5, 1.5, 3, 5};
  for (int f = 0; f < 4; ++f) {
    l.world.step(l.random);
    const auto p = l.drawn().at(0);
    EXPECT_DOUBLE_EQ(p.x, xs[f]) << f;
    EXPECT_DOUBLE_EQ(p.y, ys[f]) << f;
  }
}

TEST(Particles, WiggleWaversWithinItsAmplitude) {
  Layer l;
  l.t().size = {1, 1, 0, 0.05};
  l.world.burst(l.sys, l.emitter, l.type, 50, l.random);
  double lo = 2, hi = 0;
  for (int f = 0; f < 30; ++f) {
    l.world.step(l.random);
    for (const auto& p : l.drawn()) {
      lo = std::min(lo, p.xscale);
      hi = std::max(hi, p.xscale);
    }
  }
  EXPECT_GE(lo, 0.95 - 1e-9);
  EXPECT_LE(hi, 1.05 + 1e-9);
  // The full swing is 0.10, so sizes must come near both ends, while the two bounds above fail if
  // the wiggle adds up from frame to frame.
  EXPECT_GT(hi - lo, 0.08);
}

TEST(Particles, LiveTheirWholeLifeAndNoLonger) {
  Layer l;
  l.t().life_min = 20;
  l.t().life_max = 30;
  l.world.burst(l.sys, l.emitter, l.type, 300, l.random);
  // This makes 19 steps, one short of the shortest life; the later loop brings the total to 30,
  // the longest.
  for (int f = 1; f < 20; ++f) l.world.step(l.random);
  EXPECT_EQ(l.world.live_particles(), 300u);
  for (int f = 20; f <= 30; ++f) l.world.step(l.random);
  EXPECT_EQ(l.world.live_particles(), 0u);
}

TEST(Particles, AChangedTypeGovernsLaterBurstsOnly) {
  Layer l;
  l.t().direction = {0, 0, 0, 0};
  l.t().speed = {1, 1, 0, 0};
  l.world.burst(l.sys, l.emitter, l.type, 1, l.random);
  // The first particle is already born, so it must keep direction 0 and move to x = 1. The second
  // goes straight up, which is y = -1 because y grows downwards.
  l.t().direction = {90, 90, 0, 0};
  l.world.burst(l.sys, l.emitter, l.type, 1, l.random);
  l.world.step(l.random);
  const auto p = l.drawn();
  EXPECT_NEAR(p.at(0).x, 1, 1e-12);
  EXPECT_NEAR(p.at(1).y, -1, 1e-12);
}

TEST(Particles, ReleasedHandlesNameNothingAndAreNeverReused) {
  Layer l;
  l.world.burst(l.sys, l.emitter, l.type, 10, l.random);
  const ParticleHandle old_sys = l.sys, old_type = l.type, old_emitter = l.emitter;
  l.world.destroy_system(old_sys);
  l.world.destroy_type(old_type);
  EXPECT_EQ(l.world.live_particles(), 0u);
  EXPECT_FALSE(l.world.system_exists(old_sys));
  EXPECT_EQ(l.world.type(old_type), nullptr);
  // Every use of a stale handle does nothing.
  l.world.set_region(old_sys, old_emitter, 0, 1, 0, 1, RegionShape::Line, Distribution::Linear);
  l.world.burst(old_sys, old_emitter, old_type, 10, l.random);
  EXPECT_EQ(l.world.create_emitter(old_sys), kNoParticleHandle);
  const ParticleHandle fresh = l.world.create_system();
  // If a number were given out again, a stale handle would reach the new system.
  EXPECT_NE(fresh, old_sys);
  EXPECT_NE(l.world.create_type(), old_type);
  EXPECT_EQ(l.world.live_systems(), 1u);
}

}  // namespace
}  // namespace ts
