#include "spelling/register.hpp"

#include <memory>
#include <string>
#include <vector>

#include "engine/kind.hpp"
#include "spelling/letter_tile.hpp"
#include "spelling/pop_in.hpp"
#include "spelling/word_picture.hpp"
#include "spelling/word_tile.hpp"
#include "spelling/words.hpp"

namespace ts {

namespace {
constexpr const char* kFinaleKind = "obj_spell_finale";
}  // namespace

void register_spelling_kinds(KindRegistry& kinds, const Content& content) {
  // The parent kind first: the tiles inherit from it.
  kinds.add(kPopInKind, [] { return std::make_unique<PopIn>(); });
  register_letter_tiles(kinds);
  const auto words = std::make_shared<const WordTable>(word_table(content));
  register_word_tile(kinds, words);
  register_word_pictures(kinds, *words);
  // The closing room's picture: drawn as its sprite, with no events and no hit area.
  kinds.add(kFinaleKind, [] { return std::make_unique<Instance>(); }, "spr_spell_finale");
  std::vector<std::string> letters;
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    letters.push_back(letter_sound(letter));
    letters.push_back(letter_phoneme(letter));
  }
  kinds.add_sounds("the letter tiles", letters);
}

}  // namespace ts
