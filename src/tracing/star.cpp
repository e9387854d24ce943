/*
 * Turns the finger crossing a checkpoint into a burst and a flight out of the room. Each frame a
 * waiting star tests the samples between the last pointer position and the present one; a hit sets
 * state to 1, and the same step already begins the flight. Removing the placeholders runs their
 * on_destroy, which creates the chain's next stars.
 */
#include "tracing/star.hpp"

#include <string>

#include "engine/world.hpp"
#include "tracing/particle_effects.hpp"
#include "tracing/step_check.hpp"

namespace ts::tracing {

void Star::on_create() {
  // Where the child writes there is nothing to trace.
  if (!checkpoints_here(world())) {
    destroy();
    return;
  }
  depth = kStarDepth;
  state = 0;
  speed = 0;
  direction = 90;
  stroke_.start(world().pointer());
  world().randomize();
}

void Star::on_step() {
  World& w = world();
  const Pointer& p = w.pointer();
  if (p.held && state == 0) {
    for (const Vec2& s : stroke_.samples(p, world().room_width(), world().room_height())) {
      if (hit(s.x, s.y)) {
        burst();
        break;
      }
    }
  }
  if (state == 1) {
    // Speed falls from 10 to 0 in 20 frames and then goes negative, which turns the climb into a
    // fall.
    speed -= kStarSlowdown;
    x += strafe;
    angle += rotation;
    if (y > w.room_height() + sprite_height()) {
      destroy();
      return;
    }
  }
  // Renewed whether or not the star was hit, so the next segment starts where this one ended.
  stroke_.start(p);
}

void Star::burst() {
  World& w = world();
  const ParticleHandles h = ParticleHandles::of(w);
  ParticleWorld& layer = w.particles();
  layer.set_region(h.sys, h.stars_emitter, x - kStarSparkRadius, x + kStarSparkRadius, y - kStarSparkRadius,
                   y + kStarSparkRadius, RegionShape::Ellipse, Distribution::Gaussian);
  layer.burst(h.sys, h.stars_emitter, h.stars, kStarSparks, w.random());
  speed = kStarHitSpeed;
  state = 1;
  Random& random = w.random();
  strafe = random.choose({kStarStrafe, -kStarStrafe});
  rotation = random.choose({kStarSpin, -kStarSpin});
  if (!removes_.name().empty()) {
    if (const Kind* placeholder = removes_.find(w)) w.destroy_all(*placeholder);
  }
  w.audio().play(std::string(random.choose({kStarPops[0], kStarPops[1], kStarPops[2]})), 1);
}

}  // namespace ts::tracing
