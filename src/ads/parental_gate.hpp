// obj_parental_gate: a ring drawn over a store button that stands between a
// tap and the way out of the app. Pressing on it and holding still for three
// seconds fills the ring and runs the button's link; letting go or sliding off
// before it is full closes the gate with nothing done. A gate nobody presses
// closes by itself. A small child tapping about does not get through; an
// adult understands the filling ring without reading anything.
#pragma once

#include <functional>

#include "engine/instance.hpp"

namespace ts {

inline constexpr const char* kParentalGateKind = "obj_parental_gate";
inline constexpr const char* kParentalGateSprite = "spr_parental_gate";
inline constexpr double kParentalGateDepth = -20;  // over the buttons
// Seconds of holding that open the gate, and of waiting for a press before it closes.
inline constexpr int kGateHoldSeconds = 3;
inline constexpr int kGateWaitSeconds = 5;

class ParentalGate final : public Instance {
 public:
  void on_create() override;
  void on_step() override;
  void on_left_press() override;

  // Runs once when the ring is full, just before the gate closes.
  std::function<void()> on_pass;

 private:
  int hold_frames() const;
  bool holding_ = false;
  int held_ = 0;     // frames the press has lasted, the press's own frame counted
  int waited_ = 0;   // frames without a press
};

}  // namespace ts
