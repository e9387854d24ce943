// The particle layer: systems with a depth, particle types and emitters,
// reached through integer handles that are never reused in a run (so a stale
// handle names nothing rather than something new). The world steps it once
// per frame after movement and draws each system at its depth among the
// instances. Every random draw comes from the generator the caller passes,
// the world's one generator.
//
// Emitters only burst: a given number of particles of one type, all at once,
// from the emitter's region. Operations on a handle that names nothing do
// nothing.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/random.hpp"
#include "engine/services.hpp"

namespace ts {

using ParticleHandle = int;
inline constexpr ParticleHandle kNoParticleHandle = 0;

// A value drawn at birth uniformly from [min, max], changed by `change` every
// frame and made to waver by up to `wiggle` either side.
struct ParticleRange {
  double min = 0;
  double max = 0;
  double change = 0;
  double wiggle = 0;
};

struct ParticleType {
  enum class Shape { Star, Sprite };
  Shape shape = Shape::Star;           // Star: the layer's built-in star image
  const SpriteInfo* sprite = nullptr;  // Sprite: its first animation frame
  ParticleRange size{1, 1, 0, 0};      // scale of the image
  ParticleRange speed;                 // pixels per frame; never below 0
  ParticleRange direction;             // degrees, 90 straight up
  ParticleRange orientation;           // angle of the image, degrees
  bool orientation_relative = false;   // add the direction of motion to the orientation
  double gravity = 0;                  // pixels per frame per frame
  double gravity_direction = 270;
  // Each channel drawn on its own, uniformly from [min, max].
  std::array<int, 2> red{255, 255};
  std::array<int, 2> green{255, 255};
  std::array<int, 2> blue{255, 255};
  double alpha = 1;
  int life_min = 100;  // frames
  int life_max = 100;

  void colour(Colour c) {
    red = {c.r, c.r};
    green = {c.g, c.g};
    blue = {c.b, c.b};
  }
};

enum class RegionShape { Rectangle, Ellipse, Line };
enum class Distribution { Linear, Gaussian };

class ParticleWorld {
 public:
  ParticleWorld();
  ~ParticleWorld();

  // The image of the built-in star shape (white; each particle tints it).
  void set_star_image(const SpriteInfo* sprite) { star_image_ = sprite; }

  // --- Systems ---
  ParticleHandle create_system();
  bool system_exists(ParticleHandle system) const;
  void set_system_depth(ParticleHandle system, double depth);
  // Releases a system with its emitters and its live particles.
  void destroy_system(ParticleHandle system);

  // --- Types ---
  ParticleHandle create_type();
  bool type_exists(ParticleHandle type) const;
  // The type's parameters, to set or read; null when the handle names none.
  ParticleType* type(ParticleHandle type);
  // Releases a type; particles already born from it live on as they were born.
  void destroy_type(ParticleHandle type);

  // --- Emitters ---
  ParticleHandle create_emitter(ParticleHandle system);
  // The region: the box from (xmin, ymin) to (xmax, ymax), read as a
  // rectangle, the ellipse inscribed in it, or the line from (xmin, ymin) to
  // (xmax, ymax); births spread uniformly over it (linear) or gathered about
  // its centre (gaussian).
  void set_region(ParticleHandle system, ParticleHandle emitter, double xmin, double xmax, double ymin, double ymax,
                  RegionShape shape, Distribution distribution);
  // Emits `count` particles of `type` at once from the emitter's region.
  void burst(ParticleHandle system, ParticleHandle emitter, ParticleHandle type, int count, Random& random);

  // --- Frames ---
  // Ages and moves every live particle by one frame; those at the end of
  // their life are removed.
  void step(Random& random);
  // Calls fn(system, depth) for every live system, in creation order.
  void for_each_system(const std::function<void(int, double)>& fn) const;
  // Draws the particles of one system, oldest first.
  void draw_system(int system, Graphics& graphics) const;

  // --- Counts (tests and benchmarks) ---
  std::size_t live_particles() const;
  std::size_t live_systems() const { return systems_.size(); }
  std::size_t live_types() const { return types_.size(); }

 private:
  struct Particle;
  struct Emitter;
  struct System;

  System* find_system(ParticleHandle system);
  const System* find_system(ParticleHandle system) const;

  ParticleHandle next_handle_ = 1;
  const SpriteInfo* star_image_ = nullptr;
  std::map<ParticleHandle, std::unique_ptr<System>> systems_;
  std::map<ParticleHandle, std::shared_ptr<ParticleType>> types_;
};

}  // namespace ts
