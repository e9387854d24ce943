// obj_button, the Next button that obj_tracer creates when a trace is
// complete: a counted wiggle button in front of everything (depth -15). It
// seeds the random generator from the clock, says one of ten praise sounds
// one frame after it is created, and 25 frames after an accepted tap moves
// on to the next item of the section (with its wrap).
#pragma once

#include <array>
#include <string_view>

#include "flow/wiggle_button.hpp"

namespace ts {

inline constexpr const char* kNextButtonKind = "obj_button";
inline constexpr double kFrontDepth = -15;
inline constexpr int kPraisePriority = 1;

// The praise sounds, each with the same chance.
inline constexpr std::array<std::string_view, 10> kPraiseSounds = {
    "snd_praise_01", "snd_praise_02", "snd_praise_03", "snd_praise_04", "snd_praise_05",
    "snd_praise_06", "snd_praise_07", "snd_praise_08", "snd_praise_09", "snd_praise_10"};

class NextButton final : public WiggleButton {
 public:
  NextButton() : WiggleButton(Wiggle::Form::Counted) {}
  void on_create() override;
  void on_alarm(int index) override;

 protected:
  void act() override;
};

}  // namespace ts
