// A pop-in member that wiggles when the child touches it: the letter tiles
// and the word tile. The counted wiggle (two stretch cycles, taps refused
// while it runs) moves a shape of its own whose rest is (1, 1), and the tile
// shows the pop-in's growth times that shape. So a press while the tile is
// still growing wiggles it around the size it has grown to, between 0.96
// and 1.05 of it and never thinner; the growth goes on frame for frame as
// if the tile had not been pressed, so the sequence moves on when it would
// have; and once both are done the tile is at exactly 1. Once grown, the
// tile's scales are the wiggle's own, step for step.
//
// A tile speaks on popping in when the horizontal scale it shows, growth and
// wiggle together, first passes its threshold: a tile pressed while it grows
// is thinner for a while and speaks a little later, in the very frame whose
// scale is the first past the threshold.
#pragma once

#include "flow/wiggle.hpp"
#include "spelling/pop_in.hpp"

namespace ts {

class Tile : public PopIn {
 public:
  // The parent kind's creation, then the counted wiggle at rest.
  void on_create() override;

  Wiggle wiggle;

 protected:
  // After the parent kind's step: one frame of the wiggle, shown around the growth.
  void step_wiggle();

 private:
  double shape_x_ = 1;
  double shape_y_ = 1;
};

}  // namespace ts
