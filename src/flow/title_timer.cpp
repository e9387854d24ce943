/*
 * Sets alarm 0 on creation and goes to the menu when it fires.
 */
#include "flow/title_timer.hpp"

#include "engine/world.hpp"
#include "flow/rooms.hpp"

namespace ts {

void TitleTimer::on_create() { alarm[0] = kTitleFrames; }

void TitleTimer::on_alarm(int index) {
  if (index == 0) world().goto_room(std::string(kMenuRoom));
}

}  // namespace ts
