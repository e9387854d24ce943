// The 23 word pictures obj_spelling_obj_ant ... obj_spelling_obj_van: one
// class, one kind per word. A picture says its word (priority 1) 15 frames
// after it is created; a tap (let go over it, the press having begun on it)
// stops every sound and says the word 10 frames later, each tap restarting
// that countdown. A stroke traced from elsewhere and let go over the picture
// is no tap, as for the speaker beside it and the buttons.
#pragma once

#include <string>

#include "engine/instance.hpp"
#include "engine/press_start.hpp"
#include "spelling/word_progress.hpp"
#include "spelling/words.hpp"

namespace ts {

class KindRegistry;

inline constexpr int kPictureFirstWord = 15;
inline constexpr int kPictureRepeatDelay = 10;

class WordPicture final : public Instance, public WordTapped {
 public:
  explicit WordPicture(std::string sound) : sound_(std::move(sound)) {}

  void on_create() override;
  void on_alarm(int index) override;
  void on_left_press() override;
  void on_left_release() override;

 private:
  std::string sound_;
  PressStart press_;
};

// One kind per row of the word table, with sprite spr_spelling_WORD. Its
// sound is named for the start-up check (the word tile says the same).
void register_word_pictures(KindRegistry& kinds, const WordTable& words);

}  // namespace ts
