// When a word room's item is done: once its pop-in has finished (every
// member has stopped) and the child has tapped a letter tile, the speaker
// (word tile) or the word picture, in whichever order the two come.
#pragma once

namespace ts {

class World;

// Mixed into the pieces whose tap counts: set once the child has tapped one.
struct WordTapped {
  virtual ~WordTapped() = default;
  bool tapped = false;
};

// A tap of a letter tile, the speaker or the picture (the piece's `tapped` is set).
void word_piece_tapped(World& world, WordTapped& piece);
// A pop-in member has stopped.
void word_pop_in_stopped(World& world);

}  // namespace ts
