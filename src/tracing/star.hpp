// The checkpoint stars: twelve kinds of one behaviour, differing only in the
// placeholder kind that a hit removes (tracing/chains.hpp). A waiting star is
// hit by the first sample of the stroke segment over it: it bursts into gold
// sparks, pops, flies up and falls out of the room, and the placeholders of
// the next star of its chain are removed, each creating that star.
#pragma once

#include <string_view>

#include "engine/instance.hpp"
#include "engine/named.hpp"
#include "tracing/stroke.hpp"

namespace ts::tracing {

inline constexpr double kStarDepth = -8;
inline constexpr double kStarHitSpeed = 10;
inline constexpr double kStarSlowdown = 0.5;  // speed lost per frame of flight
inline constexpr double kStarStrafe = 5;
inline constexpr double kStarSpin = 10;
inline constexpr int kStarSparks = 8;
inline constexpr double kStarSparkRadius = 8;

// The three star-pop sounds, one chosen at random per hit.
inline constexpr std::string_view kStarPops[3] = {"snd_star_pop_1", "snd_star_pop_2", "snd_star_pop_3"};

class Star final : public Instance {
 public:
  explicit Star(std::string_view removes) : removes_(removes) {}
  void on_create() override;
  void on_step() override;

  int state = 0;  // 0 waiting, 1 hit and flying
  double strafe = 0;
  double rotation = 0;

 private:
  void burst();
  NamedKind removes_;  // no name: none
  StrokeFollower stroke_;
};

}  // namespace ts::tracing
