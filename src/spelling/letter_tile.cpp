/*
 * Each step grows the tile, applies the wiggle and only then tests the scale, so speech follows
 * what is shown; a press picks its recording the same way.
 */
#include "spelling/letter_tile.hpp"

#include <memory>

#include "engine/kind.hpp"
#include "engine/world.hpp"

namespace ts {

std::string letter_said(const World& world, char letter) {
  return world.settings().letter_sounds ? letter_phoneme(letter) : letter_sound(letter);
}

void LetterTile::on_create() {
  Tile::on_create();
  sound_played = 0;
}

void LetterTile::on_step() {
  PopIn::on_step();
  step_wiggle();
  // Unpressed, 33 growths of 0.015 give 0.495 and the 34th gives 0.51, so the letter sounds then.
  if (sound_played == 0 && passed_threshold(xscale, kLetterThreshold)) {
    world().audio().play(letter_said(world(), letter_), 1);
    sound_played = 1;
  }
}

void LetterTile::on_left_press() {
  // A press refused by a running wiggle is silent but still counts as a tap.
  if (wiggle.tap()) world().audio().play(letter_said(world(), letter_), 0);
  word_piece_tapped(world(), *this);
}

void register_letter_tiles(KindRegistry& kinds) {
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    const std::string l(1, letter);
    kinds.add("obj_spell_obj_alpha_" + l, [letter] { return std::make_unique<LetterTile>(letter); },
              "spr_spell_letter_" + l, kPopInKind);
  }
}

}  // namespace ts
