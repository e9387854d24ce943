/*
 * Reports the room's item done from two sides, a tap and a stopping member. Each side checks the
 * other's condition, so whichever comes last makes the call.
 */
#include "spelling/word_progress.hpp"

#include "engine/world.hpp"
#include "flow/items.hpp"
#include "spelling/pop_in.hpp"

namespace ts {

namespace {

bool pop_in_finished(const World& world) {
  const auto members = world.instances_of(world.kind(kPopInKind));
  if (members.empty()) return false;
  // The cast is unchecked: whatever is registered under kPopInKind or inherits from it must be
  // built as a PopIn.
  for (const Instance* m : members)
    if (static_cast<const PopIn*>(m)->run != 0) return false;
  return true;
}

bool any_tapped(const World& world) {
  for (const Instance* inst : world.instances())
    if (const auto* piece = dynamic_cast<const WordTapped*>(inst); piece && piece->tapped) return true;
  return false;
}

}  // namespace

void word_piece_tapped(World& world, WordTapped& piece) {
  piece.tapped = true;
  if (pop_in_finished(world)) item_done_here(world);
}

void word_pop_in_stopped(World& world) {
  if (pop_in_finished(world) && any_tapped(world)) item_done_here(world);
}

}  // namespace ts
