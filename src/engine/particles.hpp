// The particle layer: systems with a depth, particle kinds and emitters,
// reached through integer handles. The world steps it once per frame after
// movement and draws each system at its depth among the instances.
#pragma once

#include <cstddef>
#include <functional>

#include "engine/random.hpp"
#include "engine/services.hpp"

namespace ts {

class ParticleWorld {
 public:
  // Ages and moves every live particle by one frame.
  void step(Random& random);
  // Calls fn(system, depth) for every live system.
  void for_each_system(const std::function<void(int, double)>& fn) const;
  // Draws the particles of one system.
  void draw_system(int system, Graphics& graphics) const;
  // Live particles over all systems.
  std::size_t live_particles() const;
};

}  // namespace ts
