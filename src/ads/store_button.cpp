/*
 * Builds the three store buttons from one table; a press hands the button's link to the gate,
 * which runs it later.
 */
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

void StoreButton::act() {
  // The link is copied and the button itself is not captured, so the action does not depend on the
  // button still being there.
  guard_with_parental_gate(world(), [&world = world(), link = link_] { link.run(world); });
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
  // Each factory holds its own copy of the link, since `rows` ends with this call.
  for (const Row& row : rows)
    kinds.add(row.kind, [link = row.link] { return std::make_unique<StoreButton>(link); }, row.sprite);
}

}  // namespace ts
