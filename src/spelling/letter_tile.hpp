// The 26 letter tiles obj_spell_obj_alpha_a ... obj_spell_obj_alpha_z: one
// class, one kind per letter. A tile is a pop-in member: it grows in its
// turn, says its letter (snd_alphabet_L, priority 1) once its horizontal
// scale first exceeds 0.5, and on a press at rest says it again (priority 0)
// and runs the counted wiggle of two stretch cycles. Presses while it
// wiggles are ignored.
//
// A press while the tile is still growing: the growth and the wiggle move
// the same two scales in the same step, the growth first. In the step in
// which the growth clamps the tile to full size, the wiggle holds still for
// that one step, so that the next step's fullness test sees the tile at
// exactly 1 and the sequence moves past it; from then on the growth is over
// for this tile and the wiggle finishes alone, ending at exactly 1. Without
// that pause a press in the last frames of the growth would loop forever:
// the clamp sets both scales to 1, the wiggle's stretch-tall phase takes
// 0.01 off the width again, and the growth sees the tile as not yet full.
#pragma once

#include <string>

#include "flow/wiggle.hpp"
#include "spelling/pop_in.hpp"

namespace ts {

class KindRegistry;

inline constexpr double kLetterThreshold = 0.5;

// The recording of a letter: snd_alphabet_a ... snd_alphabet_z.
inline std::string letter_sound(char letter) { return "snd_alphabet_" + std::string(1, letter); }

class LetterTile final : public PopIn {
 public:
  explicit LetterTile(char letter) : sound_(letter_sound(letter)) {}

  void on_create() override;
  void on_step() override;
  void on_left_press() override;

  int sound_played = 0;
  Wiggle wiggle;

 private:
  std::string sound_;
};

// obj_spell_obj_alpha_L with sprite spr_spell_letter_L, for L from a to z.
void register_letter_tiles(KindRegistry& kinds);

}  // namespace ts
