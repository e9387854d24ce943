// The choices of the parents' corner: one button for each value of each
// setting, in a row per setting (the row's picture beside them, placed by
// the corner's layout). A tap wiggles the choice like any button; when the
// wiggle ends the setting takes the choice's value (World::change_settings)
// and the choice says its name. The chosen value of each row shows its
// second frame (a gold frame), the others their first.
//
// The family, one kind a row of the table in choices.cpp:
//   obj_parents_letters_names / _sounds          what letter tiles and narration say
//   obj_parents_writing_on / _off                the guided and free steps offered
//   obj_parents_direction_on / _off              the judge checks stroke direction
//   obj_parents_order_on / _off                  the judge checks stroke order
//   obj_parents_palette_left / _right            the tracer's palette side
//   obj_parents_effects_on / _off                sound effects
//   obj_parents_fullscreen_on / _off             full screen at start
//   obj_parents_wind_down_never / _10 / _20 / _30  minutes before the wind-down
// Each says snd_parents_ + the part after obj_parents_.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/settings.hpp"
#include "flow/wiggle_button.hpp"

namespace ts {

class KindRegistry;

struct SettingChoice {
  std::string kind;     // obj_parents_<row>_<value>
  std::string sprite;   // spr_parents_choice_<picture>
  std::string sound;    // snd_parents_<row>_<value>
  std::function<void(Settings&)> apply;
  std::function<bool(const Settings&)> chosen;
};

// Every choice, row by row in the order of the settings.
const std::vector<SettingChoice>& setting_choices();

class ChoiceButton final : public WiggleButton {
 public:
  explicit ChoiceButton(const SettingChoice& choice) : choice_(choice) {}
  void on_create() override;
  void on_step() override;
  // Its picture follows the setting, which changes only by a tap.
  long quiet_frames() const override;

 protected:
  void act() override;

 private:
  void show_chosen();
  const SettingChoice& choice_;
};

void register_setting_choices(KindRegistry& kinds);

}  // namespace ts
