#include "ads/parental_gate.hpp"

#include <algorithm>
#include <cmath>

#include "engine/world.hpp"

namespace ts {

int ParentalGate::hold_frames() const { return kGateHoldSeconds * world().room_speed(); }

void ParentalGate::on_create() {
  image_speed = 0;
  image_index = 0;
}

void ParentalGate::on_left_press() {
  holding_ = true;
  held_ = 0;
}

void ParentalGate::on_step() {
  const Pointer& p = world().pointer();
  if (!holding_) {
    if (++waited_ >= kGateWaitSeconds * world().room_speed()) destroy();
    return;
  }
  if (!p.held || !hit(p.x, p.y)) {
    destroy();
    return;
  }
  ++held_;
  // Frame 0 is the empty ring, the last frame the full one.
  const int last = sprite ? sprite->frames - 1 : 0;
  image_index = std::min(last, static_cast<int>(std::floor(static_cast<double>(held_) * last / hold_frames())));
  if (held_ >= hold_frames()) {
    std::function<void()> pass = std::move(on_pass);
    destroy();
    if (pass) pass();
  }
}

}  // namespace ts
