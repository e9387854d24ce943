#include "engine/particles.hpp"

namespace ts {

void ParticleWorld::step(Random&) {}
void ParticleWorld::for_each_system(const std::function<void(int, double)>&) const {}
void ParticleWorld::draw_system(int, Graphics&) const {}
std::size_t ParticleWorld::live_particles() const { return 0; }

}  // namespace ts
