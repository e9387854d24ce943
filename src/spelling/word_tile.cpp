/*
 * Speech runs on two alarms: alarm 0 says the whole word after a tap, alarm 1 steps a blend from
 * letter to letter. Popping in starts either the blend or the word at once, and both routes end in
 * say_word, which also finishes the room's item. A tap drops the blend but sets alarm 0, so the
 * item still gets finished.
 */
#include "spelling/word_tile.hpp"

#include <memory>

#include "engine/kind.hpp"
#include "engine/world.hpp"
#include "spelling/letter_tile.hpp"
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
    if (const WordEntry* w = word()) {
      if (world().settings().letter_sounds && w->blend) {
        blend_next_ = 0;
        blend_on(*w);
      } else {
        say_word(*w);
      }
    }
    sound_played = 1;
  }
}

void WordTile::say_word(const WordEntry& w) {
  world().audio().play(w.sound, 1);
  // The word said, the room's item has come to its end for a wind-down.
  world().finish_item();
}

void WordTile::blend_on(const WordEntry& w) {
  const int letters = static_cast<int>(w.word.size());
  if (blend_next_ < letters) {
    world().audio().play(letter_phoneme(w.word[static_cast<std::size_t>(blend_next_)]), 1);
    ++blend_next_;
    // For "cat" the letters sound at frames 0, 30 and 60 and the word at 105, 45 after the last.
    alarm[1] = blend_next_ < letters ? kBlendLetterFrames : kBlendWordFrames;
  } else {
    say_word(w);
    blend_next_ = -1;
  }
}

void WordTile::stop_blend() {
  blend_next_ = -1;
  alarm[1] = -1;
}

void WordTile::on_alarm(int index) {
  const WordEntry* w = word();
  if (!w) return;
  if (index == 0) say_word(*w);
  if (index == 1 && blend_next_ >= 0) blend_on(*w);
}

void WordTile::on_left_press() { press_.note(world().pointer()); }

void WordTile::on_left_release() {
  if (!press_.began_here(world().pointer())) return;
  world().audio().stop_all();
  stop_blends(world());
  alarm[0] = kPictureRepeatDelay;
  // The result is ignored: unlike a letter tile, a tap during a wiggle still asks for the word.
  wiggle.tap();
  word_piece_tapped(world(), *this);
}

void stop_blends(World& world) {
  for (Instance* inst : world.instances_of(world.kind(kWordTileKind)))
    if (auto* tile = dynamic_cast<WordTile*>(inst)) tile->stop_blend();
}

void register_word_tile(KindRegistry& kinds, std::shared_ptr<const WordTable> words) {
  // Factory and tiles share ownership, so the rows that word() points to outlive each tile.
  kinds.add(kWordTileKind, [words] { return std::make_unique<WordTile>(words); }, "spr_spell_word_tile", kPopInKind);
}

}  // namespace ts
