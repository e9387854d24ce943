/*
 * Runs particle systems: a burst places new particles in an emitter's region, each step ages and
 * moves them, and drawing hands each one to the graphics as a sprite. Systems own their emitters
 * and particles, while types stand apart and are copied at each burst, so live particles do not
 * depend on the type's later fate. All randomness is spent at birth; stepping and drawing follow
 * from the stored values alone. Calls with an unknown handle do nothing or answer null, false or
 * kNoParticleHandle.
 */
#include "engine/particles.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/geometry.hpp"

namespace ts {

namespace {
// Wiggle: each wiggling value wavers as a sine of this period, from a phase
// drawn at birth, so neighbouring particles do not waver in step.
constexpr double kWigglePeriod = 12;  // frames
constexpr double kTau = 2 * std::numbers::pi;

// A gaussian draw in [-1, 1] (standard deviation 1/3, the rare outlier drawn again).
double unit_gaussian(Random& random) {
  // The tries are limited so the loop surely ends; after 16 outliers the centre, 0, is used.
  for (int i = 0; i < 16; ++i) {
    const double g = random.gaussian(0, 1.0 / 3.0);
    if (g >= -1 && g <= 1) return g;
  }
  return 0;
}

// Takes the two limits in either order and clamps them to a byte: {300, 200} draws from 200 to
// 255.
int draw_channel(Random& random, const std::array<int, 2>& range) {
  const int lo = std::clamp(std::min(range[0], range[1]), 0, 255);
  const int hi = std::clamp(std::max(range[0], range[1]), 0, 255);
  return lo + random.irandom(hi - lo);
}

// A range with no width gives its minimum without using a random number, so widening one shifts
// the draws that come after it.
double draw(Random& random, const ParticleRange& r) { return r.max > r.min ? random.range(r.min, r.max) : r.min; }
}  // namespace

struct ParticleWorld::Particle {
  std::shared_ptr<const ParticleType> type;  // as the type stood at birth
  double x = 0;
  double y = 0;
  double size = 1;
  double speed = 0;
  double direction = 0;
  double orientation = 0;
  double gx = 0;  // motion gathered from gravity
  double gy = 0;
  Colour colour;
  int age = 0;
  int life = 1;
  std::array<double, 4> phase{};  // wiggle phases: size, speed, direction, orientation

  // Worked out from the age rather than added up, so the waver never drifts. With phase 0 and
  // amplitude 2, age 3 is a quarter of the 12-frame period and gives the full 2.
  double wiggle(int which, double amplitude) const {
    return amplitude == 0 ? 0 : amplitude * std::sin(phase[which] + kTau * age / kWigglePeriod);
  }
};

struct ParticleWorld::Emitter {
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  RegionShape shape = RegionShape::Rectangle;
  Distribution distribution = Distribution::Linear;
};

struct ParticleWorld::System {
  double depth = 0;
  std::map<ParticleHandle, Emitter> emitters;
  std::vector<Particle> particles;
};

// Defined here, where System is a complete type, because the unique_ptrs in systems_ need that to
// delete it.
ParticleWorld::ParticleWorld() = default;
ParticleWorld::~ParticleWorld() = default;

// Systems, types and emitters draw on one counter, so a handle of one sort is never also a handle
// of another.
ParticleHandle ParticleWorld::create_system() {
  const ParticleHandle h = next_handle_++;
  systems_[h] = std::make_unique<System>();
  return h;
}

ParticleWorld::System* ParticleWorld::find_system(ParticleHandle system) {
  auto it = systems_.find(system);
  return it == systems_.end() ? nullptr : it->second.get();
}

const ParticleWorld::System* ParticleWorld::find_system(ParticleHandle system) const {
  auto it = systems_.find(system);
  return it == systems_.end() ? nullptr : it->second.get();
}

bool ParticleWorld::system_exists(ParticleHandle system) const { return find_system(system) != nullptr; }

void ParticleWorld::set_system_depth(ParticleHandle system, double depth) {
  if (System* s = find_system(system)) s->depth = depth;
}

void ParticleWorld::destroy_system(ParticleHandle system) { systems_.erase(system); }

ParticleHandle ParticleWorld::create_type() {
  const ParticleHandle h = next_handle_++;
  types_[h] = std::make_shared<ParticleType>();
  return h;
}

bool ParticleWorld::type_exists(ParticleHandle type) const { return types_.count(type) != 0; }

// Edits made through this pointer reach later bursts only. It must not be used after
// destroy_type().
ParticleType* ParticleWorld::type(ParticleHandle type) {
  auto it = types_.find(type);
  return it == types_.end() ? nullptr : it->second.get();
}

void ParticleWorld::destroy_type(ParticleHandle type) { types_.erase(type); }

// Until set_region() is called the region is the single point (0, 0), and bursts are born there.
ParticleHandle ParticleWorld::create_emitter(ParticleHandle system) {
  System* s = find_system(system);
  if (!s) return kNoParticleHandle;
  const ParticleHandle h = next_handle_++;
  s->emitters[h] = Emitter{};
  return h;
}

void ParticleWorld::set_region(ParticleHandle system, ParticleHandle emitter, double xmin, double xmax, double ymin,
                               double ymax, RegionShape shape, Distribution distribution) {
  System* s = find_system(system);
  if (!s) return;
  auto it = s->emitters.find(emitter);
  if (it == s->emitters.end()) return;
  it->second = Emitter{xmin, xmax, ymin, ymax, shape, distribution};
}

void ParticleWorld::burst(ParticleHandle system, ParticleHandle emitter, ParticleHandle type, int count,
                          Random& random) {
  System* s = find_system(system);
  auto t = types_.find(type);
  if (!s || t == types_.end() || count <= 0) return;
  auto e = s->emitters.find(emitter);
  if (e == s->emitters.end()) return;
  const Emitter& em = e->second;
  // One copy serves the whole burst, and the particles share its ownership; it is freed with the
  // last of them.
  const auto snapshot = std::make_shared<const ParticleType>(*t->second);
  const ParticleType& pt = *snapshot;

  // A point of the region in [-1, 1] x [-1, 1] (or [-1, 1] along a line).
  auto spread = [&]() { return em.distribution == Distribution::Gaussian ? unit_gaussian(random) : random.range(-1, 1); };
  // Centre and half extents turn a spread value into a position: for xmin 10 and xmax 30, cx is 20
  // and hx 10, so u = -0.5 lands at 15.
  const double cx = (em.xmin + em.xmax) / 2;
  const double cy = (em.ymin + em.ymax) / 2;
  const double hx = (em.xmax - em.xmin) / 2;
  const double hy = (em.ymax - em.ymin) / 2;

  s->particles.reserve(s->particles.size() + static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    Particle p;
    p.type = snapshot;
    double u = 0, v = 0;
    switch (em.shape) {
      case RegionShape::Line:
        // One draw serves both axes, which keeps the point on the line from (xmin, ymin) to (xmax,
        // ymax).
        u = v = spread();
        break;
      case RegionShape::Rectangle:
        u = spread();
        v = spread();
        break;
      case RegionShape::Ellipse:
        // Drawn again until it falls inside the ellipse (about 1.3 draws).
        for (int tries = 0; tries < 32; ++tries) {
          u = spread();
          v = spread();
          if (u * u + v * v <= 1) break;
          // Forgets the miss, so if all 32 tries fail the particle is born at the centre.
          u = v = 0;
        }
        break;
    }
    p.x = cx + u * hx;
    p.y = cy + v * hy;
    p.size = draw(random, pt.size);
    p.speed = std::max(0.0, draw(random, pt.speed));
    p.direction = draw(random, pt.direction);
    p.orientation = draw(random, pt.orientation);
    p.colour = Colour{static_cast<std::uint8_t>(draw_channel(random, pt.red)),
                      static_cast<std::uint8_t>(draw_channel(random, pt.green)),
                      static_cast<std::uint8_t>(draw_channel(random, pt.blue))};
    // Limits may come in either order, and a life is at least 1: 30 and 20 give 20 to 30, while 0
    // and -5 give 1.
    const int lo = std::max(1, std::min(pt.life_min, pt.life_max));
    const int hi = std::max(lo, std::max(pt.life_min, pt.life_max));
    p.life = lo + random.irandom(hi - lo);
    // Phases are drawn even for values that do not wiggle, so each particle uses four draws here
    // whatever its type.
    for (double& ph : p.phase) ph = random.random(kTau);
    s->particles.push_back(std::move(p));
  }
}

void ParticleWorld::step(Random&) {
  for (auto& [handle, s] : systems_) {
    std::erase_if(s->particles, [](Particle& p) {
      // Age is tested before any movement, so a particle with life 1 goes at its first step
      // without having moved.
      if (++p.age >= p.life) return true;
      const ParticleType& t = *p.type;
      p.size += t.size.change;
      p.speed = std::max(0.0, p.speed + t.speed.change);
      p.direction += t.direction.change;
      p.orientation += t.orientation.change;
      // Gravity adds to a velocity kept apart from speed and direction. A pull of 0.5 at direction
      // 270 makes gy 0.5, 1, then 1.5, a fall of 3 pixels in three steps.
      p.gx += lengthdir_x(t.gravity, t.gravity_direction);
      p.gy += lengthdir_y(t.gravity, t.gravity_direction);
      // The wiggle goes into local values, not back into the particle, or each step would add to
      // the last one's waver. Speed is limited again because the wiggle can take it below zero.
      const double speed = std::max(0.0, p.speed + p.wiggle(1, t.speed.wiggle));
      const double direction = p.direction + p.wiggle(2, t.direction.wiggle);
      p.x += lengthdir_x(speed, direction) + p.gx;
      p.y += lengthdir_y(speed, direction) + p.gy;
      return false;
    });
  }
}

// fn must not destroy the system it is called for, as the loop still stands on that entry.
void ParticleWorld::for_each_system(const std::function<void(int, double)>& fn) const {
  for (const auto& [handle, s] : systems_) fn(handle, s->depth);
}

// Particles are drawn in order of birth, since bursts append and removal keeps the order, so newer
// ones cover older ones.
void ParticleWorld::draw_system(int system, Graphics& graphics) const {
  const System* s = find_system(system);
  if (!s) return;
  for (const Particle& p : s->particles) {
    const ParticleType& t = *p.type;
    const SpriteInfo* image = t.shape == ParticleType::Shape::Sprite ? t.sprite : star_image_;
    // A particle without an image is skipped here but goes on ageing and counts as live.
    if (!image) continue;
    const double size = p.size + p.wiggle(0, t.size.wiggle);
    double angle = p.orientation + p.wiggle(3, t.orientation.wiggle);
    // Adds the stored direction, without its wiggle, so a wavering path does not shake the image's
    // angle.
    if (t.orientation_relative) angle += p.direction;
    graphics.draw_sprite(*image, 0, p.x, p.y, size, size, angle, p.colour, t.alpha);
  }
}

std::size_t ParticleWorld::live_particles() const {
  std::size_t n = 0;
  for (const auto& [handle, s] : systems_) n += s->particles.size();
  return n;
}

}  // namespace ts
