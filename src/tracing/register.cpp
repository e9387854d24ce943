/*
 * Fills the kind registry with the tracing objects, giving a name, a sprite, a depth and a factory
 * for each, then lists sounds and sprites they use beyond their own. Stars and placeholders come
 * from the chain tables, one kind a row. Narrators and the write button are registered by
 * functions of their own.
 */
#include "tracing/register.hpp"

#include <string>
#include <vector>

#include "engine/kind.hpp"
#include "engine/world.hpp"
#include "tracing/chains.hpp"
#include "tracing/dot.hpp"
#include "tracing/hint.hpp"
#include "tracing/kinds.hpp"
#include "tracing/narrator.hpp"
#include "tracing/particle_effects.hpp"
#include "tracing/placeholder.hpp"
#include "tracing/star.hpp"
#include "tracing/tracer.hpp"
#include "tracing/write_button.hpp"
#include "tracing/zero.hpp"

namespace ts {

void register_tracing_kinds(KindRegistry& kinds, const Content& content, const tracing::StrokePaths* paths) {
  using namespace tracing;
  auto add = [&](std::string_view name, std::string_view sprite, double depth, auto factory) {
    kinds.add(std::string(name), factory, std::string(sprite), "", depth);
  };
  // The factories keep this bare pointer and run later, so the strokes must live as long as rooms
  // are still being built; null is allowed.
  add(kTracer, "", kTracerDepth, [paths] { return std::make_unique<Tracer>(paths); });
  // With the palette on the left, the canvas and all the room holds stand the sidebar's width further right.
  kinds.set_layout_shift(std::string(kTracer), [](const World& w) { return tracer_layout_shift(w.settings()); });
  add(kParticles, "", kParticleDepth, [] { return std::make_unique<ParticleEffects>(); });
  add(kZero, kSprZero, 0, [paths] { return std::make_unique<Zero>(paths); });
  add(kDot, kSprDot, kDotDepth, [] { return std::make_unique<Dot>(); });
  add(kHint, kSprHint, kHintDepth, [paths] { return std::make_unique<Hint>(paths); });
  // One class serves all the rows; the captured value is what sets one star kind apart from
  // another.
  for (const StarRow& row : kStars)
    add(row.star, kSprStar, kStarDepth, [removes = row.removes] { return std::make_unique<Star>(removes); });
  // The depth goes in twice: to the registry, and to the instance, which sets it again on
  // creation.
  for (const PlaceholderRow& row : kPlaceholders)
    add(row.placeholder, kSprPlaceholder, row.depth,
        [row] { return std::make_unique<Placeholder>(row.depth, row.creates); });
  register_narrator_kinds(kinds, content);
  register_write_button(kinds);
  // The judge's soft "not yet" is an effect too: with effects off the ink's fade and the hint still say it.
  kinds.add_effect_sounds(std::string(kTracer), {std::string(kBurstPop), std::string(kCheer), std::string(kNotYet)});
  kinds.add_sprites(std::string(kZero), {std::string(kSprStartMark), std::string(kSprStartArrow)});
  kinds.add_sprites(std::string(kTracer), {std::string(kSprColors), std::string(kSprSidebars)});
  kinds.add_effect_sounds("the stars", {std::begin(kStarPops), std::end(kStarPops)});
  // ParticleEffects names only the confetti sprite; its gold stars ask for Shape::Star, which is
  // drawn with the second one.
  kinds.add_sprites(std::string(kParticles), {std::string(kSprConfetti), std::string(kSprShapeStar)});
}

}  // namespace ts
