// The store buttons of the main menu, one-shot wiggle buttons whose action
// leads out of the app: obj_rate_btn opens the app's store page (with hl=en,
// where it can be rated), obj_share_btn hands the store page's address to the
// share sheet, obj_more_apps opens the maker's developer page. None changes
// the room. The link waits behind the parental gate (ads/parental_gate.hpp).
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
  explicit StoreButton(StoreLink link) : link_(std::move(link)) {}

 protected:
  void act() override;

 private:
  StoreLink link_;
};

// Registers obj_rate_btn, obj_share_btn and obj_more_apps with their links.
void register_store_buttons(KindRegistry& kinds, const AdSettings& settings);

}  // namespace ts
