// obj_spell_obj_alpha_audio, the word tile: a pop-in member that says the
// word of the room it stands in (priority 1) once its horizontal scale first
// exceeds 0.4. In a room outside the word table it stays silent, and never
// tries again. It answers no press.
#pragma once

#include "spelling/pop_in.hpp"

namespace ts {

class KindRegistry;

inline constexpr const char* kWordTileKind = "obj_spell_obj_alpha_audio";
inline constexpr double kWordThreshold = 0.4;

class WordTile final : public PopIn {
 public:
  void on_create() override;
  void on_step() override;

  int sound_played = 0;
};

void register_word_tile(KindRegistry& kinds);

}  // namespace ts
