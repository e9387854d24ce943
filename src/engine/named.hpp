// Kinds and sprites that the code names, looked up once and kept.
//
// Finding a kind or a sprite by name hashes or compares a string. A handler
// that runs every step or draw holds one of these instead: the first use asks
// the world's table, later ones return what it gave. A world's tables are
// fixed while it runs and their entries never move, so what was found stays
// good for as long as the instance holding it lives; each instance keeps its
// own, so nothing passes from one world to another.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace ts {

struct Kind;
struct SpriteInfo;
class World;

template <class T>
class Named {
 public:
  Named() = default;
  explicit Named(std::string_view name) : name_(name) {}

  // What the world's table holds under the name, or null.
  const T* find(const World& world) const {
    if (!looked_up_) {
      found_ = look_up(world, name_);
      looked_up_ = true;
    }
    return found_;
  }
  // What the table holds under the name; it must be there (a name in the
  // code), as the world's own look-up by name demands.
  const T& get(const World& world) const;
  const std::string& name() const { return name_; }

 private:
  static const T* look_up(const World& world, const std::string& name);

  std::string name_;
  mutable const T* found_ = nullptr;
  mutable bool looked_up_ = false;
};

using NamedKind = Named<Kind>;
using NamedSprite = Named<SpriteInfo>;

template <>
const Kind* Named<Kind>::look_up(const World& world, const std::string& name);
template <>
const Kind& Named<Kind>::get(const World& world) const;
template <>
const SpriteInfo* Named<SpriteInfo>::look_up(const World& world, const std::string& name);

// One handle for each name of a table of names.
template <class T, std::size_t N>
std::array<Named<T>, N> named_all(const std::array<std::string_view, N>& names) {
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    return std::array<Named<T>, N>{Named<T>(names[I])...};
  }(std::make_index_sequence<N>{});
}

}  // namespace ts
