/*
 * Creation and taps share alarm 0, so a tap in the first 15 frames replaces the pending first
 * saying rather than adding a second.
 */
#include "spelling/word_picture.hpp"

#include <memory>

#include "engine/kind.hpp"
#include "engine/world.hpp"
#include "spelling/word_tile.hpp"
#include "spelling/words.hpp"

namespace ts {

void WordPicture::on_create() { alarm[0] = kPictureFirstWord; }

void WordPicture::on_alarm(int index) {
  if (index == 0) world().audio().play(sound_, 1);
}

void WordPicture::on_left_press() { press_.note(world().pointer()); }

void WordPicture::on_left_release() {
  if (!press_.began_here(world().pointer())) return;
  world().audio().stop_all();
  // Stopping the audio leaves a blend's countdown running; without this its next letter would
  // still sound.
  stop_blends(world());
  alarm[0] = kPictureRepeatDelay;
  word_piece_tapped(world(), *this);
}

void register_word_pictures(KindRegistry& kinds, const WordTable& words) {
  for (const WordEntry& row : words) {
    // The factory keeps its own copy, so it does not need the table to stay alive.
    const std::string sound = row.sound;
    kinds.add(row.picture_kind, [sound] { return std::make_unique<WordPicture>(sound); },
              "spr_spelling_" + row.word);
    kinds.add_sounds(row.picture_kind + " (" + row.where + ")", {row.sound});
  }
}

}  // namespace ts
