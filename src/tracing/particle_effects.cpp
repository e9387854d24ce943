/*
 * Builds the star and confetti particle types, one system and an emitter for each, and publishes
 * their handles for the run. Creation first releases what the stored handles name, then builds
 * into a local set and stores it last; the room's end releases again. Nothing is emitted here: a
 * star that is hit fetches the handles, places the stars emitter and bursts it.
 */
#include "tracing/particle_effects.hpp"

#include <string>

#include "engine/world.hpp"
#include "tracing/kinds.hpp"

namespace ts::tracing {

namespace {
constexpr const char* kSys = "sys";
constexpr const char* kStars = "stars";
constexpr const char* kConfetti = "confetti";
constexpr const char* kStarsEmitter = "stars_emitter";
constexpr const char* kConfettiEmitter = "confetti_emitter";

constexpr Colour kGold{225, 176, 0};

// The stored handles are not reset afterwards, so the next creation passes these same values in
// again, and the first one in a run passes kNoParticleHandle.
void release(World& world) {
  const ParticleHandles h = ParticleHandles::of(world);
  ParticleWorld& layer = world.particles();
  layer.destroy_system(h.sys);
  layer.destroy_type(h.stars);
  layer.destroy_type(h.confetti);
}
}  // namespace

ParticleHandles ParticleHandles::of(World& world) { return world.kept<ParticleHandles>(); }

void ParticleHandles::store(World& world) const {
  world.kept<ParticleHandles>() = *this;
  world.set_global(kSys, sys);
  world.set_global(kStars, stars);
  world.set_global(kConfetti, confetti);
  world.set_global(kStarsEmitter, stars_emitter);
  world.set_global(kConfettiEmitter, confetti_emitter);
}

void ParticleEffects::on_create() {
  depth = kParticleDepth;
  World& w = world();
  ParticleWorld& layer = w.particles();
  release(w);
  const double r = w.room_speed();

  ParticleHandles h;
  h.sys = layer.create_system();
  layer.set_system_depth(h.sys, kParticleDepth);

  h.stars = layer.create_type();
  ParticleType& star = *layer.type(h.stars);
  star.shape = ParticleType::Shape::Star;
  star.size = {0.4, 0.5, 0, 0.02};
  star.speed = {3, 10, -0.1, 0};
  star.direction = {0, 360, 0, 0};
  star.colour(kGold);
  // Lifetimes count frames: at a room speed of 60 a spark lives 20 to 30 and a confetti piece 60
  // to 300.
  star.life_min = static_cast<int>(r / 3);
  star.life_max = static_cast<int>(r / 2);

  h.confetti = layer.create_type();
  ParticleType& confetti = *layer.type(h.confetti);
  confetti.shape = ParticleType::Shape::Sprite;
  confetti.sprite = w.sprite(std::string(kSprConfetti));
  confetti.size = {0.4, 0.6, 0, 0.05};
  confetti.speed = {10, 60, -0.1, 0.5};
  confetti.gravity = 0.7;
  // Angles have 90 pointing up, as in Star's flight, so this pulls down.
  confetti.gravity_direction = 270;
  confetti.red = {0, 255};
  confetti.green = {0, 255};
  confetti.blue = {0, 255};
  confetti.life_min = static_cast<int>(r);
  confetti.life_max = static_cast<int>(5 * r);
  confetti.orientation = {0, 360, 0, 0.01};
  confetti.orientation_relative = false;

  h.stars_emitter = layer.create_emitter(h.sys);
  h.confetti_emitter = layer.create_emitter(h.sys);
  h.store(w);
}

void ParticleEffects::on_room_end() { release(world()); }

}  // namespace ts::tracing
