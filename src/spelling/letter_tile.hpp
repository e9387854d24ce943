// The 26 letter tiles obj_spell_obj_alpha_a ... obj_spell_obj_alpha_z: one
// class, one kind per letter. A tile is a pop-in member: it grows in its
// turn, says its letter (priority 1) once it has grown past half its size,
// and on a press at rest says it again (priority 0) and wiggles
// (spelling/tile.hpp: also while it grows). Presses while it wiggles are
// ignored. It says the letter's name (snd_alphabet_L), or its sound
// (snd_letter_sound_L) while the letters are set to sounds; the setting is
// read each time the tile speaks.
#pragma once

#include <string>

#include "spelling/tile.hpp"
#include "spelling/word_progress.hpp"

namespace ts {

class KindRegistry;
class World;

inline constexpr double kLetterThreshold = 0.5;

// The recording of a letter's name: snd_alphabet_a ... snd_alphabet_z.
inline std::string letter_sound(char letter) { return "snd_alphabet_" + std::string(1, letter); }
// The recording of a letter's sound: snd_letter_sound_a ... snd_letter_sound_z.
inline std::string letter_phoneme(char letter) { return "snd_letter_sound_" + std::string(1, letter); }
// What a letter says now: its sound while the letters are set to sounds, else its name.
std::string letter_said(const World& world, char letter);

class LetterTile final : public Tile, public WordTapped {
 public:
  explicit LetterTile(char letter) : letter_(letter) {}

  void on_create() override;
  void on_step() override;
  void on_left_press() override;

  int sound_played = 0;

 private:
  char letter_;
};

// obj_spell_obj_alpha_L with sprite spr_spell_letter_L, for L from a to z.
void register_letter_tiles(KindRegistry& kinds);

}  // namespace ts
