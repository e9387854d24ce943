#include "engine/named.hpp"

#include "engine/world.hpp"

namespace ts {

template <>
const Kind* Named<Kind>::look_up(const World& world, const std::string& name) {
  return world.kinds().find(name);
}

template <>
const Kind& Named<Kind>::get(const World& world) const {
  if (const Kind* kind = find(world)) return *kind;
  return world.kind(name_);  // not registered: stops with the name, as ever
}

template <>
const SpriteInfo* Named<SpriteInfo>::look_up(const World& world, const std::string& name) {
  return world.sprite(name);
}

}  // namespace ts
