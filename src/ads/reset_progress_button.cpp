#include "ads/reset_progress_button.hpp"

#include <functional>

#include "ads/parental_gate.hpp"
#include "engine/kind.hpp"
#include "engine/world.hpp"
#include "flow/progress_marks.hpp"

namespace ts {

namespace {

// The one call into the parental gate: opens it over (x, y) and returns its
// instance id; `pass` runs once an adult has got through it.
int ask_parental_gate(World& world, double x, double y, std::function<void()> pass) {
  auto* gate = static_cast<ParentalGate*>(world.create(kParentalGateKind, x, y));
  gate->on_pass = std::move(pass);
  return gate->id();
}

}  // namespace

bool ResetProgressButton::gate_open() const {
  if (gate_id_ == 0) return false;
  for (const Instance* gate : world().instances_of(world().kind(kParentalGateKind)))
    if (gate->id() == gate_id_) return true;
  return false;
}

void ResetProgressButton::on_left_press() { press_in_gate_ = gate_open(); }

void ResetProgressButton::on_left_release() {
  // A press made on the open gate belongs to the gate, also after it opened.
  if (press_in_gate_) {
    press_in_gate_ = false;
    return;
  }
  WiggleButton::on_left_release();
}

void ResetProgressButton::on_step() {
  if (!world().pointer().held) press_in_gate_ = false;
  WiggleButton::on_step();
}

void ResetProgressButton::act() {
  if (gate_open()) return;
  gate_id_ = ask_parental_gate(world(), x, y, [&w = world()] {
    w.reset_progress();
    w.restart_room();
  });
}

void register_reset_progress_button(KindRegistry& kinds) {
  kinds.add_class<ResetProgressButton>(kResetProgressKind, "spr_reset_progress_btn");
}

}  // namespace ts
