#include "spelling/word_tile.hpp"

#include <memory>

#include "engine/kind.hpp"
#include "engine/world.hpp"
#include "spelling/words.hpp"

namespace ts {

void WordTile::on_create() {
  PopIn::on_create();
  sound_played = 0;
}

void WordTile::on_step() {
  PopIn::on_step();
  if (sound_played == 0 && passed_threshold(xscale, kWordThreshold)) {
    if (const WordEntry* word = word_for_room(world().room_name())) world().audio().play(word->sound, 1);
    sound_played = 1;
  }
}

void register_word_tile(KindRegistry& kinds) {
  kinds.add(kWordTileKind, [] { return std::make_unique<WordTile>(); }, "spr_spell_word_tile", kPopInKind);
}

}  // namespace ts
