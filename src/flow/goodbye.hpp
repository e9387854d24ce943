// obj_goodbye: the closing picture of the goodbye room, where a wind-down
// ends the session. It shows the calm night picture, says the goodbye in
// frame kGoodbyeSaidAt and ends the app itself kGoodbyeFrames after it is
// created, once the goodbye has been heard whole (the recording is kept
// shorter than that by the recordings test). Taps change nothing here.
#pragma once

#include <string_view>

#include "engine/instance.hpp"

namespace ts {

class KindRegistry;

inline constexpr std::string_view kGoodbyeKind = "obj_goodbye";
inline constexpr std::string_view kGoodbyeSprite = "spr_goodbye";
inline constexpr std::string_view kGoodbyeSound = "snd_goodbye";
inline constexpr int kGoodbyeSaidAt = 30;   // half a second of the picture first
inline constexpr int kGoodbyeFrames = 270;  // four seconds after the goodbye begins

class Goodbye final : public Instance {
 public:
  void on_create() override;
  void on_alarm(int index) override;
  long quiet_frames() const override { return kQuietForever; }
};

void register_goodbye(KindRegistry& kinds);

}  // namespace ts
