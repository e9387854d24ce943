/*
 * Arms two alarms at creation: the first plays the goodbye sound, the later one ends the game.
 */
#include "flow/goodbye.hpp"

#include <string>

#include "engine/kind.hpp"
#include "engine/world.hpp"

namespace ts {

void Goodbye::on_create() {
  // Both count from creation, leaving 270 - 30 = 240 frames for the sound.
  alarm[0] = kGoodbyeSaidAt;
  alarm[1] = kGoodbyeFrames;
}

void Goodbye::on_alarm(int index) {
  if (index == 0) world().audio().play(std::string(kGoodbyeSound), 1);
  if (index == 1) world().end_game();
}

void register_goodbye(KindRegistry& kinds) {
  kinds.add_class<Goodbye>(std::string(kGoodbyeKind), std::string(kGoodbyeSprite));
  kinds.add_sounds(std::string(kGoodbyeKind), {std::string(kGoodbyeSound)});
}

}  // namespace ts
