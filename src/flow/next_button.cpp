#include "flow/next_button.hpp"

#include <string>

#include "engine/kind.hpp"
#include "engine/world.hpp"
#include "flow/buttons.hpp"
#include "flow/rooms.hpp"

namespace ts {

void NextButton::on_create() {
  depth = kFrontDepth;
  WiggleButton::on_create();
  world().randomize();
  alarm[1] = 1;
  // The next room's pictures are decoded while the praise plays, so that
  // its first frame does not wait for them.
  world().graphics().expect_sprites(world().start_sprites(next_item_room(world())));
}

void NextButton::on_alarm(int index) {
  if (index == 1) {
    const int pick = world().random().irandom(static_cast<int>(kPraiseSounds.size()) - 1);
    world().audio().play(std::string(kPraiseSounds[static_cast<size_t>(pick)]), kPraisePriority);
    return;
  }
  WiggleButton::on_alarm(index);
}

void NextButton::act() { next_item(world()); }

void register_next_button(KindRegistry& kinds) { kinds.add_class<NextButton>(kNextButtonKind, "spr_button"); }

}  // namespace ts
