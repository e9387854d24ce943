// obj_particles: builds the particle system of a tracing room, with the gold
// star bursts and the confetti, and points the app-wide handles at them.
//
// The handles outlive the room, but what they name does not: the room-end
// event releases the system (with its emitters and live particles) and the
// two types, and a new obj_particles releases whatever the handles still name
// before it builds its own. So at most one system lives at a time and memory
// does not grow from room to room; confetti still in the air when the child
// leaves a room does not follow into the next one.
#pragma once

#include "engine/instance.hpp"
#include "engine/particles.hpp"

namespace ts {
class World;
}

namespace ts::tracing {

// The five app-wide handles. The run keeps them here, typed, for its whole
// length (World::kept), whatever the room; each time they are stored they
// are also set as app-wide values of the same names, which is how a dump
// shows them. All are kNoParticleHandle until the first obj_particles.
struct ParticleHandles {
  ParticleHandle sys = kNoParticleHandle;
  ParticleHandle stars = kNoParticleHandle;
  ParticleHandle confetti = kNoParticleHandle;
  ParticleHandle stars_emitter = kNoParticleHandle;
  ParticleHandle confetti_emitter = kNoParticleHandle;

  // The run's handles.
  static ParticleHandles of(World& world);
  // Makes these the run's handles, and sets the app-wide values.
  void store(World& world) const;
};

inline constexpr double kParticleDepth = -10;

class ParticleEffects final : public Instance {
 public:
  void on_create() override;
  void on_room_end() override;
};

}  // namespace ts::tracing
