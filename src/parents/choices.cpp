/*
 * Expands a table of flags and a list of wind-down times into one list of choices, built on first
 * use and kept for the rest of the run. Each choice carries its names and two functions, one that
 * writes its value into a Settings and one that tests for it, so one button class serves all the
 * rows. Buttons do not tell each other of a tap: each reads the world's settings again in its step
 * and picks its frame from them.
 */
#include "parents/choices.hpp"

#include "engine/kind.hpp"
#include "engine/world.hpp"

namespace ts {

namespace {

// A row of two choices that set one flag of the settings.
struct FlagRow {
  const char* row;
  bool Settings::*field;
  const char* when_true;   // the value's name and picture when the flag is set
  const char* when_false;
  const char* true_picture;
  const char* false_picture;
};

const FlagRow kFlagRows[] = {
    {"letters", &Settings::letter_sounds, "sounds", "names", "sounds", "names"},
    {"writing", &Settings::writing, "on", "off", "on", "off"},
    {"direction", &Settings::writing_direction, "on", "off", "on", "off"},
    {"order", &Settings::writing_order, "on", "off", "on", "off"},
    {"palette", &Settings::palette_left, "left", "right", "left", "right"},
    {"effects", &Settings::sound_effects, "on", "off", "on", "off"},
    {"fullscreen", &Settings::fullscreen, "on", "off", "on", "off"},
};

std::vector<SettingChoice> make_choices() {
  std::vector<SettingChoice> out;
  // Row and value name the kind and the sound, but the picture alone names the sprite, so the
  // on/off rows share two sprites: "writing" with "on" gives obj_parents_writing_on,
  // spr_parents_choice_on and snd_parents_writing_on.
  auto add = [&](const std::string& row, const std::string& value, const std::string& picture,
                 std::function<void(Settings&)> apply, std::function<bool(const Settings&)> chosen) {
    out.push_back({"obj_parents_" + row + "_" + value, "spr_parents_choice_" + picture,
                   "snd_parents_" + row + "_" + value, std::move(apply), std::move(chosen)});
  };
  for (const FlagRow& r : kFlagRows) {
    // Names first where the flag's false value is the usual one (names, right).
    const bool false_first = std::string(r.row) == "letters" || std::string(r.row) == "palette";
    for (bool value : false_first ? std::vector<bool>{false, true} : std::vector<bool>{true, false}) {
      auto field = r.field;
      add(r.row, value ? r.when_true : r.when_false, value ? r.true_picture : r.false_picture,
          [field, value](Settings& s) { s.*field = value; },
          [field, value](const Settings& s) { return s.*field == value; });
    }
  }
  for (int minutes : kWindDownChoices) {
    const std::string value = minutes == 0 ? "never" : std::to_string(minutes);
    add("wind_down", value, value, [minutes](Settings& s) { s.wind_down_minutes = minutes; },
        [minutes](const Settings& s) { return s.wind_down_minutes == minutes; });
  }
  return out;
}

}  // namespace

const std::vector<SettingChoice>& setting_choices() {
  static const std::vector<SettingChoice> choices = make_choices();
  return choices;
}

void ChoiceButton::on_create() {
  WiggleButton::on_create();
  image_speed = 0;
  show_chosen();
}

void ChoiceButton::on_step() {
  WiggleButton::on_step();
  show_chosen();
}

// Answers 0 while the frame shown disagrees with the setting, so that the step that corrects it is
// not put off.
long ChoiceButton::quiet_frames() const {
  return image_index == (choice_.chosen(world().settings()) ? 1 : 0) ? WiggleButton::quiet_frames() : 0;
}

void ChoiceButton::show_chosen() { image_index = choice_.chosen(world().settings()) ? 1 : 0; }

void ChoiceButton::act() {
  // Works on a copy of all the settings, so the other rows' values go back unchanged along with
  // the one set here.
  Settings settings = world().settings();
  choice_.apply(settings);
  world().change_settings(settings);
  show_chosen();
  world().audio().play(choice_.sound, 1);
}

void register_setting_choices(KindRegistry& kinds) {
  for (const SettingChoice& choice : setting_choices()) {
    // The capture refers to the entry in the static list, not to the loop's variable, so it still
    // holds after this function returns.
    kinds.add(choice.kind, [&choice] { return std::make_unique<ChoiceButton>(choice); }, choice.sprite);
    kinds.add_sounds(choice.kind, {choice.sound});
  }
}

}  // namespace ts
