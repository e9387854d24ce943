#include "spelling/register.hpp"

#include <memory>

#include "engine/kind.hpp"
#include "spelling/letter_tile.hpp"
#include "spelling/pop_in.hpp"
#include "spelling/word_picture.hpp"
#include "spelling/word_tile.hpp"

namespace ts {

void register_spelling_kinds(KindRegistry& kinds) {
  // The parent kind first: the tiles inherit from it.
  kinds.add(kPopInKind, [] { return std::make_unique<PopIn>(); });
  register_letter_tiles(kinds);
  register_word_tile(kinds);
  register_word_pictures(kinds);
}

}  // namespace ts
