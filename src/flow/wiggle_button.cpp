/*
 * Joins the tap, the wiggle and the action. An accepted release plays the sound and starts the
 * wiggle, which on_step advances; act() then comes from on_step or from alarm 0, by form.
 */
#include "flow/wiggle_button.hpp"

#include "engine/world.hpp"

namespace ts {

void WiggleButton::on_create() {
  wiggle = form_ == Wiggle::Form::OneShot ? Wiggle::one_shot() : Wiggle::counted(true);
}

void WiggleButton::on_step() {
  if (wiggle.step(xscale, yscale)) act();
}

void WiggleButton::on_left_press() { press_.note(world().pointer()); }

void WiggleButton::on_left_release() {
  // The press is tested first, so a release that is no tap never starts the wiggle.
  if (!press_.began_here(world().pointer()) || !wiggle.tap()) return;
  world().audio().play(kButtonSound, 0);
  if (form_ == Wiggle::Form::Counted) alarm[0] = kCountedActionDelay;
}

std::optional<double> WiggleButton::variable(std::string_view name) const {
  if (name == "wiggle") return wiggle.wiggle;
  if (name == "wiggles") return wiggle.wiggles;
  if (name == "wiggled") return wiggle.wiggled;
  return std::nullopt;
}

void WiggleButton::on_alarm(int index) {
  if (index == 0 && form_ == Wiggle::Form::Counted) act();
}

}  // namespace ts
