// The store buttons of the main menu, one-shot wiggle buttons whose action
// leads out of the app: obj_rate_btn opens the app's store page (with hl=en,
// where it can be rated), obj_share_btn hands the store page's address to the
// share sheet, obj_more_apps opens the maker's developer page. None changes
// the room. With the parental gate on, the action opens a gate over the
// button instead, and the link runs once the gate is passed.
#pragma once

#include <string>

#include "ads/settings.hpp"
#include "flow/wiggle_button.hpp"

namespace ts {

class KindRegistry;

// What a store button hands to the system.
struct StoreLink {
  enum class Op { OpenUrl, Share };
  Op op = Op::OpenUrl;
  std::string text;  // the address, or the text to share

  void run(World& world) const;
};

class StoreButton final : public WiggleButton {
 public:
  StoreButton(StoreLink link, bool gated) : link_(std::move(link)), gated_(gated) {}

  void on_step() override;
  void on_left_press() override;
  void on_left_release() override;

 protected:
  void act() override;

 private:
  bool gate_open() const;
  StoreLink link_;
  bool gated_;
  int gate_id_ = 0;
  bool press_in_gate_ = false;  // the current press began on this button's open gate
};

// Registers obj_rate_btn, obj_share_btn and obj_more_apps with their links.
void register_store_buttons(KindRegistry& kinds, const AdSettings& settings);

}  // namespace ts
