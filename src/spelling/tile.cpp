/*
 * Shows growth times wiggle, so step_wiggle must run after PopIn::on_step, which overwrites both
 * scales.
 */
#include "spelling/tile.hpp"

namespace ts {

void Tile::on_create() {
  PopIn::on_create();
  wiggle = Wiggle::counted(false);
  shape_x_ = 1;
  shape_y_ = 1;
}

void Tile::step_wiggle() {
  wiggle.step(shape_x_, shape_y_);
  xscale = grown * shape_x_;
  yscale = grown * shape_y_;
}

}  // namespace ts
