#include "tracing/register.hpp"

#include <string>

#include "engine/instance.hpp"
#include "engine/kind.hpp"
#include "tracing/chains.hpp"
#include "tracing/kinds.hpp"
#include "tracing/narrator.hpp"

namespace ts {

namespace {
class Pending final : public Instance {};
}  // namespace

void register_tracing_kinds(KindRegistry& kinds) {
  using namespace tracing;
  auto add = [&](std::string_view name, std::string_view sprite, double depth) {
    kinds.add(std::string(name), [] { return std::make_unique<Pending>(); }, std::string(sprite), "", depth);
  };
  add(kTracer, "", -5);
  add(kParticles, "", -10);
  add(kZero, kSprZero, 0);
  add(kDot, kSprDot, -1);
  for (const StarRow& row : kStars) add(row.star, kSprStar, -8);
  for (const PlaceholderRow& row : kPlaceholders) add(row.placeholder, kSprPlaceholder, row.depth);
  register_narrator_kinds(kinds);
}

}  // namespace ts
