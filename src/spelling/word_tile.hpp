// obj_spell_obj_alpha_audio, the word tile, drawn as a speaker: a pop-in
// member that says the word of the room it stands in (priority 1) once it
// has grown past 0.4 of its size. In a room outside the word table it stays
// silent, and never tries again.
//
// Tapped (let go over it, the press having begun on it), it answers as the
// word picture does: every sound stops and the word comes 10 frames later at
// priority 1, each tap restarting that countdown. It wiggles as a letter
// tile does (spelling/tile.hpp), the tap that finds it at rest starting it.
//
// While the letters are set to sounds, the tile blends the word instead of
// saying it as it pops in: the sound of each of its letters in turn,
// kBlendLetterFrames apart, and kBlendWordFrames after the last one the
// word ("c-a-t, cat"), all at priority 1. A word whose letters do not sound
// as it is said ("eye") is said alone. A tap on the tile or the picture
// stops every sound and the rest of the blend with them; the word it asks
// for comes alone.
#pragma once

#include <memory>

#include "engine/press_start.hpp"
#include "spelling/tile.hpp"
#include "spelling/word_progress.hpp"
#include "spelling/words.hpp"

namespace ts {

class KindRegistry;
class World;

inline constexpr const char* kWordTileKind = "obj_spell_obj_alpha_audio";
inline constexpr double kWordThreshold = 0.4;
// From one letter's sound of a blend to the next: 0.5 s, so that the
// longest of them (under 0.4 s; the recordings test keeps them so) is heard
// whole and a short pause follows each.
inline constexpr int kBlendLetterFrames = 30;
// From the last letter's sound to the word: a longer pause, as a teacher
// makes before saying the word the sounds make.
inline constexpr int kBlendWordFrames = 45;

class WordTile final : public Tile, public WordTapped {
 public:
  explicit WordTile(std::shared_ptr<const WordTable> words) : words_(std::move(words)) {}
  void on_create() override;
  void on_step() override;
  void on_alarm(int index) override;
  void on_left_press() override;
  void on_left_release() override;

  int sound_played = 0;

  // Drops what is left of a blend under way (the sounds were stopped).
  void stop_blend();

 private:
  // The row of the room it stands in, or null.
  const WordEntry* word() const;
  // Says the room's word.
  void say_word(const WordEntry& word);
  // Says the next piece of the blend and counts down to the one after it.
  void blend_on(const WordEntry& word);
  // The letter of the word whose sound the blend says next; -1 when no blend is under way.
  int blend_next_ = -1;
  std::shared_ptr<const WordTable> words_;
  PressStart press_;
};

// Every sound has been stopped by a tap: no word tile of the room goes on blending.
void stop_blends(World& world);

// The tile says the word of its room from `words`.
void register_word_tile(KindRegistry& kinds, std::shared_ptr<const WordTable> words);

}  // namespace ts
