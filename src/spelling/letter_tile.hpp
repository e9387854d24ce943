// The 26 letter tiles obj_spell_obj_alpha_a ... obj_spell_obj_alpha_z: one
// class, one kind per letter. A tile is a pop-in member: it grows in its
// turn, says its letter (snd_alphabet_L, priority 1) once it has grown past
// half its size, and on a press at rest says it again (priority 0) and
// wiggles (spelling/tile.hpp: also while it grows). Presses while it wiggles
// are ignored.
#pragma once

#include <string>

#include "spelling/tile.hpp"
#include "spelling/word_progress.hpp"

namespace ts {

class KindRegistry;

inline constexpr double kLetterThreshold = 0.5;

// The recording of a letter: snd_alphabet_a ... snd_alphabet_z.
inline std::string letter_sound(char letter) { return "snd_alphabet_" + std::string(1, letter); }

class LetterTile final : public Tile, public WordTapped {
 public:
  explicit LetterTile(char letter) : sound_(letter_sound(letter)) {}

  void on_create() override;
  void on_step() override;
  void on_left_press() override;

  int sound_played = 0;

 private:
  std::string sound_;
};

// obj_spell_obj_alpha_L with sprite spr_spell_letter_L, for L from a to z.
void register_letter_tiles(KindRegistry& kinds);

}  // namespace ts
