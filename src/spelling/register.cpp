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

void register_spelling_kinds(KindRegistry& kinds) {
  // The parent kind first: the tiles inherit from it.
  kinds.add(kPopInKind, [] { return std::make_unique<PopIn>(); });
  register_letter_tiles(kinds);
  register_word_tile(kinds);
  register_word_pictures(kinds);
  // The closing room's picture: drawn as its sprite, with no events and no hit area.
  kinds.add(kFinaleKind, [] { return std::make_unique<Instance>(); }, "spr_spell_finale");
  std::vector<std::string> sounds;
  for (char letter = 'a'; letter <= 'z'; ++letter) sounds.push_back(letter_sound(letter));
  for (const WordEntry& row : word_table()) sounds.push_back(row.sound);
  kinds.add_sounds(sounds);
}

}  // namespace ts
