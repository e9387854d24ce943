// The parents' settings: the choices an adult makes for the child's play
// (letter names or sounds, the writing steps, the palette's side, sound
// effects, full screen, a wind-down). The world holds the current ones and
// hands each change to its store; a backend decides whether the store keeps
// them beyond the run.
#pragma once

#include <string>
#include <vector>

// Only the declaration of the JSON type: settings.cpp and the files that
// read or build the JSON text include <nlohmann/json.hpp> themselves.
#include <nlohmann/json_fwd.hpp>

namespace ts {

struct Settings {
  bool letter_sounds = false;     // "letters": "names" | "sounds"
  bool writing = true;            // "writing": "on" | "off"   (the guided and free steps are offered)
  bool writing_direction = true;  // "writing_direction": "on" | "off"  (the judge checks stroke direction)
  bool writing_order = false;     // "writing_order": "on" | "off"      (the judge checks stroke order)
  bool palette_left = false;      // "palette": "right" | "left"
  bool sound_effects = true;      // "sound_effects": "on" | "off"
  bool fullscreen = false;        // "fullscreen": "on" | "off"   (full screen at start)
  int wind_down_minutes = 0;      // "wind_down": 0 (never), 10, 20 or 30
  bool operator==(const Settings&) const = default;
};

// The minutes a wind-down may be set to; 0 is never.
inline constexpr int kWindDownChoices[] = {0, 10, 20, 30};

// The settings as JSON, one key a field, in the order of the struct:
// {"letters":"names","writing":"on",...,"wind_down":0}.
nlohmann::ordered_json settings_to_json(const Settings& settings);

// The settings a JSON object gives. A key it lacks, or one whose value is
// not one of that key's values, keeps its default; keys of no setting are
// ignored. Each key with a bad value is named in `faults` when given
// ("wind_down: 15 is not one of 0, 10, 20, 30"). Anything but an object
// gives the defaults.
Settings settings_from_json(const nlohmann::json& json, std::vector<std::string>* faults = nullptr);

// One field that differs between two settings: its key and its new value
// (a JSON string, or a number for "wind_down").
struct SettingChange {
  std::string name;
  nlohmann::ordered_json value() const;
  std::string text;  // the value as a string ("left"), or the number written out ("20")
  bool number = false;
};
// Every field of `after` that differs from `before`, in the order of the struct.
std::vector<SettingChange> settings_changes(const Settings& before, const Settings& after);

// Where the settings are kept.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual const Settings& get() const = 0;
  // Keeps these settings (the world calls it only when they differ).
  virtual void set(const Settings& settings) = 0;
};

// Settings kept for the run only.
class MemorySettings : public SettingsStore {
 public:
  MemorySettings() = default;
  explicit MemorySettings(const Settings& settings) : settings_(settings) {}
  const Settings& get() const override { return settings_; }
  void set(const Settings& settings) override { settings_ = settings; }

 protected:
  Settings settings_;
};

}  // namespace ts
