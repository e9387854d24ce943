// The sound-effects switch between the app and the audio service: with the
// parents' `sound_effects` setting off, the sounds the kind registry names
// as effects (clicks, pops, the cheer, the stars' sparkle) are not played at
// all, while speech (narration, letters, words, praise, the goodbye) plays
// as ever. A silenced effect is no sound played: the event log has no
// record of it.
#pragma once

#include <string>

#include "engine/kind.hpp"
#include "engine/services.hpp"
#include "engine/settings.hpp"

namespace ts {

class SoundEffectSwitch final : public Audio {
 public:
  SoundEffectSwitch(Audio& audio, const KindRegistry& kinds, const SettingsStore& settings)
      : audio_(audio), kinds_(kinds), settings_(settings) {}
  void play(const std::string& sound, int priority) override {
    if (!settings_.get().sound_effects && kinds_.is_effect_sound(sound)) return;
    audio_.play(sound, priority);
  }
  void stop_all() override { audio_.stop_all(); }

 private:
  Audio& audio_;
  const KindRegistry& kinds_;
  const SettingsStore& settings_;
};

}  // namespace ts
