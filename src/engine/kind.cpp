/*
 * Owns registered kinds by name and answers inheritance questions by walking parent links. A
 * parent must be in the table before its child is added, so a chain of registered kinds ends at a
 * null parent. An unknown name gives null from find, but ends the process in get.
 */
#include "engine/kind.hpp"

#include "engine/data_error.hpp"

#include <cstdio>
#include <cstdlib>

namespace ts {

bool Kind::is_a(const Kind& other) const {
  // Compares addresses, not names; starting at this makes a kind count as itself.
  for (const Kind* k = this; k; k = k->parent)
    if (k == &other) return true;
  return false;
}

const Kind& KindRegistry::add(const std::string& name, std::function<std::unique_ptr<Instance>()> factory,
                              const std::string& sprite, const std::string& parent, double depth) {
  // Kinds named by the content (its sections' buttons, tabs and items) may
  // clash with one another or with the app's own.
  if (kinds_.count(name)) throw DataError("kind " + name + " is registered twice (the content names a kind the app has already)");
  auto kind = std::make_unique<Kind>();
  kind->name = name;
  // The new kind is not in the table yet, so naming itself as parent aborts here.
  kind->parent = parent.empty() ? nullptr : &get(parent);
  kind->sprite = sprite;
  kind->depth = depth;
  kind->factory = std::move(factory);
  // Taken before the move empties the pointer; the heap object stays put when the map rehashes, so
  // order_ and children's parent links remain valid.
  const Kind& ref = *kind;
  kinds_[name] = std::move(kind);
  order_.push_back(&ref);
  return ref;
}

void KindRegistry::make_persistent(const std::string& name) {
  get(name);
  // get hands out const kinds, so the write goes through the map.
  kinds_.at(name)->persistent = true;
}

void KindRegistry::set_layout_shift(const std::string& name, std::function<double(const World&)> shift) {
  get(name);
  kinds_.at(name)->layout_shift = std::move(shift);
}

const Kind* KindRegistry::find(const std::string& name) const {
  auto it = kinds_.find(name);
  return it == kinds_.end() ? nullptr : it->second.get();
}

const Kind& KindRegistry::get(const std::string& name) const {
  const Kind* kind = find(name);
  if (!kind) {
    std::fprintf(stderr, "internal error: kind %s is not registered\n", name.c_str());
    std::abort();
  }
  return *kind;
}

}  // namespace ts
