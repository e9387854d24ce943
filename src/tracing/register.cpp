#include "tracing/register.hpp"

#include <string>
#include <vector>

#include "engine/kind.hpp"
#include "tracing/chains.hpp"
#include "tracing/dot.hpp"
#include "tracing/hint.hpp"
#include "tracing/kinds.hpp"
#include "tracing/narrator.hpp"
#include "tracing/particle_effects.hpp"
#include "tracing/placeholder.hpp"
#include "tracing/star.hpp"
#include "tracing/tracer.hpp"
#include "tracing/zero.hpp"

namespace ts {

void register_tracing_kinds(KindRegistry& kinds, const tracing::StrokePaths* paths) {
  using namespace tracing;
  auto add = [&](std::string_view name, std::string_view sprite, double depth, auto factory) {
    kinds.add(std::string(name), factory, std::string(sprite), "", depth);
  };
  add(kTracer, "", kTracerDepth, [] { return std::make_unique<Tracer>(); });
  add(kParticles, "", kParticleDepth, [] { return std::make_unique<ParticleEffects>(); });
  add(kZero, kSprZero, 0, [] { return std::make_unique<Zero>(); });
  add(kDot, kSprDot, kDotDepth, [] { return std::make_unique<Dot>(); });
  add(kHint, kSprHint, kHintDepth, [paths] { return std::make_unique<Hint>(paths); });
  for (const StarRow& row : kStars)
    add(row.star, kSprStar, kStarDepth, [removes = row.removes] { return std::make_unique<Star>(removes); });
  for (const PlaceholderRow& row : kPlaceholders)
    add(row.placeholder, kSprPlaceholder, row.depth,
        [row] { return std::make_unique<Placeholder>(row.depth, row.creates); });
  register_narrator_kinds(kinds);
  std::vector<std::string> sounds = {std::string(kBurstPop), std::string(kCheer)};
  for (const std::string_view pop : kStarPops) sounds.emplace_back(pop);
  for (const NarrationTable* table : {&numbers_narration(), &caps_narration(), &small_narration()})
    for (const auto& [room, sound] : *table) sounds.push_back(sound);
  kinds.add_sounds(sounds);
}

}  // namespace ts
