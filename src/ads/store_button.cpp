#include "ads/store_button.hpp"

#include "ads/parental_gate.hpp"
#include "engine/kind.hpp"
#include "engine/world.hpp"

namespace ts {

void StoreLink::run(World& world) const {
  if (op == Op::OpenUrl) {
    world.system().open_url(text);
  } else {
    world.system().share(text);
  }
}

bool StoreButton::gate_open() const {
  if (gate_id_ == 0) return false;
  for (Instance* gate : world().instances_of(world().kind(kParentalGateKind)))
    if (gate->id() == gate_id_) return true;
  return false;
}

void StoreButton::on_left_press() {
  WiggleButton::on_left_press();
  press_in_gate_ = gate_open();
}

void StoreButton::on_left_release() {
  // A press made on the open gate belongs to the gate: letting go there is not
  // a tap of the button, also after the gate has opened the link.
  if (press_in_gate_) {
    press_in_gate_ = false;
    return;
  }
  WiggleButton::on_left_release();
}

void StoreButton::on_step() {
  if (!world().pointer().held) press_in_gate_ = false;
  WiggleButton::on_step();
}

void StoreButton::act() {
  if (!gated_) {
    link_.run(world());
    return;
  }
  if (gate_open()) return;
  auto* gate = static_cast<ParentalGate*>(world().create(kParentalGateKind, x, y));
  gate_id_ = gate->id();
  gate->on_pass = [&world = world(), link = link_] { link.run(world); };
}

void register_store_buttons(KindRegistry& kinds, const AdSettings& settings) {
  struct Row {
    const char* kind;
    const char* sprite;
    StoreLink link;
  };
  const Row rows[] = {
      {"obj_rate_btn", "spr_rate_btn", {StoreLink::Op::OpenUrl, rate_address(settings.store_page_address)}},
      {"obj_share_btn", "spr_share_btn", {StoreLink::Op::Share, settings.store_page_address}},
      {"obj_more_apps", "spr_more_apps", {StoreLink::Op::OpenUrl, settings.developer_page_address}},
  };
  const bool gated = settings.parental_gate;
  for (const Row& row : rows)
    kinds.add(row.kind, [link = row.link, gated] { return std::make_unique<StoreButton>(link, gated); }, row.sprite);
}

}  // namespace ts
