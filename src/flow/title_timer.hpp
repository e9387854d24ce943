// obj_title_next_room: moves from the title room to the main menu 130 frames
// after it is created, whatever the child does meanwhile.
#pragma once

#include "engine/instance.hpp"

namespace ts {

class KindRegistry;

inline constexpr int kTitleFrames = 130;

class TitleTimer final : public Instance {
 public:
  void on_create() override;
  void on_alarm(int index) override;
  long quiet_frames() const override { return kQuietForever; }
};

}  // namespace ts
