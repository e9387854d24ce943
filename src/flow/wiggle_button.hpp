// A tappable element that carries the wiggle: the tap is the left-release
// over it of a press that began on it (a stroke from the canvas let go over
// a button is no tap), the tap sound is snd_button at priority 0. One-shot
// buttons act in the step that ends their wiggle; counted buttons (Next,
// Refresh) act on alarm 0, 25 frames after an accepted tap.
#pragma once

#include "engine/instance.hpp"
#include "engine/press_start.hpp"
#include "engine/probe.hpp"
#include "flow/wiggle.hpp"

namespace ts {

inline constexpr const char* kButtonSound = "snd_button";
inline constexpr int kCountedActionDelay = 25;

class WiggleButton : public Instance, public Probe {
 public:
  explicit WiggleButton(Wiggle::Form form = Wiggle::Form::OneShot) : form_(form) {}

  void on_create() override;
  void on_step() override;
  void on_left_press() override;
  void on_left_release() override;
  void on_alarm(int index) override;
  // At rest it waits for a tap (a counted action waits on its alarm).
  long quiet_frames() const override { return wiggle.wiggle == 1 ? 0 : kQuietForever; }
  std::optional<ScaleBounds> scale_bounds() const override { return wiggle.bounds(); }
  std::optional<double> variable(std::string_view name) const override;

  Wiggle wiggle;

 protected:
  // The button's room operation, the last thing its event does.
  virtual void act() = 0;

 private:
  Wiggle::Form form_;
  PressStart press_;
};

}  // namespace ts
