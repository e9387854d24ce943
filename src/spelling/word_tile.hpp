// obj_spell_obj_alpha_audio, the word tile, drawn as a speaker: a pop-in
// member that says the word of the room it stands in (priority 1) once it
// has grown past 0.4 of its size. In a room outside the word table it stays
// silent, and never tries again.
//
// Tapped (let go over it, the press having begun on it), it answers as the
// word picture does: every sound stops and the word comes 10 frames later at
// priority 1, each tap restarting that countdown. It wiggles as a letter
// tile does (spelling/tile.hpp), the tap that finds it at rest starting it.
#pragma once

#include <memory>

#include "engine/press_start.hpp"
#include "spelling/tile.hpp"
#include "spelling/word_progress.hpp"
#include "spelling/words.hpp"

namespace ts {

class KindRegistry;

inline constexpr const char* kWordTileKind = "obj_spell_obj_alpha_audio";
inline constexpr double kWordThreshold = 0.4;

class WordTile final : public Tile, public WordTapped {
 public:
  explicit WordTile(std::shared_ptr<const WordTable> words) : words_(std::move(words)) {}
  void on_create() override;
  void on_step() override;
  void on_alarm(int index) override;
  void on_left_press() override;
  void on_left_release() override;

  int sound_played = 0;

 private:
  // The row of the room it stands in, or null.
  const WordEntry* word() const;
  std::shared_ptr<const WordTable> words_;
  PressStart press_;
};

// The tile says the word of its room from `words`.
void register_word_tile(KindRegistry& kinds, std::shared_ptr<const WordTable> words);

}  // namespace ts
