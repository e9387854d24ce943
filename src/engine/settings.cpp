#include "engine/settings.hpp"

#include <algorithm>
#include <iterator>

#include <nlohmann/json.hpp>

namespace ts {

namespace {

// The settings that are a choice of two, in the order of the struct: the
// file's key, the field, and the value written for false and for true.
struct Choice {
  const char* key;
  bool Settings::*field;
  const char* off;
  const char* on;
};
constexpr Choice kChoices[] = {
    {"letters", &Settings::letter_sounds, "names", "sounds"},
    {"writing", &Settings::writing, "off", "on"},
    {"writing_direction", &Settings::writing_direction, "off", "on"},
    {"writing_order", &Settings::writing_order, "off", "on"},
    {"palette", &Settings::palette_left, "right", "left"},
    {"sound_effects", &Settings::sound_effects, "off", "on"},
    {"fullscreen", &Settings::fullscreen, "off", "on"},
};
// The one setting that is a number; it comes after every choice of two.
constexpr const char* kWindDownKey = "wind_down";

bool wind_down_allowed(long long minutes) {
  return std::find(std::begin(kWindDownChoices), std::end(kWindDownChoices), minutes) != std::end(kWindDownChoices);
}

}  // namespace

nlohmann::ordered_json settings_to_json(const Settings& settings) {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (const Choice& c : kChoices) j[c.key] = settings.*c.field ? c.on : c.off;
  j[kWindDownKey] = settings.wind_down_minutes;
  return j;
}

Settings settings_from_json(const nlohmann::json& json, std::vector<std::string>* faults) {
  Settings s;
  if (!json.is_object()) return s;
  auto fault = [&](const std::string& key, const nlohmann::json& value, const std::string& allowed) {
    if (faults) faults->push_back(key + ": " + value.dump() + " is not one of " + allowed);
  };
  for (const Choice& c : kChoices) {
    const auto it = json.find(c.key);
    if (it == json.end()) continue;
    if (*it == c.on) {
      s.*c.field = true;
    } else if (*it == c.off) {
      s.*c.field = false;
    } else {
      fault(c.key, *it, std::string("\"") + c.off + "\", \"" + c.on + "\"");
    }
  }
  if (const auto it = json.find(kWindDownKey); it != json.end()) {
    if (it->is_number_integer() && wind_down_allowed(it->get<long long>())) {
      s.wind_down_minutes = it->get<int>();
    } else {
      std::string allowed;
      for (int m : kWindDownChoices) allowed += (allowed.empty() ? "" : ", ") + std::to_string(m);
      fault(kWindDownKey, *it, allowed);
    }
  }
  return s;
}

nlohmann::ordered_json SettingChange::value() const {
  return number ? nlohmann::ordered_json(std::stoi(text)) : nlohmann::ordered_json(text);
}

std::vector<SettingChange> settings_changes(const Settings& before, const Settings& after) {
  std::vector<SettingChange> out;
  for (const Choice& c : kChoices)
    if (before.*c.field != after.*c.field) out.push_back({c.key, after.*c.field ? c.on : c.off, false});
  if (before.wind_down_minutes != after.wind_down_minutes)
    out.push_back({kWindDownKey, std::to_string(after.wind_down_minutes), true});
  return out;
}

}  // namespace ts
