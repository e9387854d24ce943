#include "spelling/word_tile.hpp"

#include <memory>

#include "engine/kind.hpp"
#include "engine/world.hpp"
#include "spelling/word_picture.hpp"
#include "spelling/word_progress.hpp"
#include "spelling/words.hpp"

namespace ts {

const WordEntry* WordTile::word() const { return word_for_room(*words_, world().room_name()); }

void WordTile::on_create() {
  Tile::on_create();
  sound_played = 0;
}

void WordTile::on_step() {
  PopIn::on_step();
  step_wiggle();
  if (sound_played == 0 && passed_threshold(xscale, kWordThreshold)) {
    if (const WordEntry* w = word()) world().audio().play(w->sound, 1);
    sound_played = 1;
  }
}

void WordTile::on_alarm(int index) {
  if (index != 0) return;
  if (const WordEntry* w = word()) world().audio().play(w->sound, 1);
}

void WordTile::on_left_press() { press_.note(world().pointer()); }

void WordTile::on_left_release() {
  if (!press_.began_here(world().pointer())) return;
  world().audio().stop_all();
  alarm[0] = kPictureRepeatDelay;
  wiggle.tap();
  word_piece_tapped(world(), *this);
}

void register_word_tile(KindRegistry& kinds, std::shared_ptr<const WordTable> words) {
  kinds.add(kWordTileKind, [words] { return std::make_unique<WordTile>(words); }, "spr_spell_word_tile", kPopInKind);
}

}  // namespace ts
