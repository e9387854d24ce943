/*
 * Turns a session's starting state into script commands, and progress into JSON and back. Writing
 * runs from starting_commands() through progress_json() to items_json(); reading runs from
 * progress_from_json() to items_from_json(), once for each map. The reader stops at the first
 * fault and returns it as text, with an empty string for success.
 */
#include "session/starting_state.hpp"

#include <nlohmann/json.hpp>

namespace ts {

namespace {

nlohmann::json items_json(const ProgressItems& items) {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [item, steps] : items) {
    nlohmann::json names = nlohmann::json::array();
    for (Step step : kSteps)
      if (steps.test(static_cast<std::size_t>(step))) names.push_back(std::string(step_name(step)));
    // An item with no step set is left out, since items_from_json() refuses an empty list.
    if (!names.empty()) out[item] = names;
  }
  return out;
}

std::string items_from_json(const nlohmann::json& json, const std::string& key,
                            const std::function<bool(const std::string&)>& known, ProgressItems& items) {
  // Cleared before the key is looked up, so a missing key means no items. After a fault the map
  // may hold what was read before it.
  items.clear();
  if (!json.contains(key)) return {};
  const nlohmann::json& all = json[key];
  if (!all.is_object()) return key + " is not an object of items";
  for (const auto& [item, steps] : all.items()) {
    if (!known(item)) return key + ": '" + item + "' is no item of this app";
    if (!steps.is_array() || steps.empty()) return key + "." + item + " is not a list of steps";
    for (const nlohmann::json& name : steps) {
      // get<std::string>() throws on a non-string, so the type is tested first and a number gets
      // the same message as an unknown name.
      const auto step = name.is_string() ? step_from_name(name.get<std::string>()) : std::nullopt;
      if (!step) return key + "." + item + ": " + name.dump() + " is not one of trace, guided, free";
      // Steps are bits, so order and repeats do not matter: ["free","trace","free"] reads as
      // ["trace","free"].
      items[item].set(static_cast<std::size_t>(*step));
    }
  }
  return {};
}

}  // namespace

std::vector<std::string> starting_commands(const StartingState& state) {
  std::vector<std::string> lines = {"version " + state.version, "seed " + std::to_string(state.seed)};
  if (!state.room.empty()) lines.push_back("room " + state.room);
  lines.push_back("progress " + progress_json(state.done, state.undo).dump());
  lines.push_back("settings " + settings_to_json(state.settings).dump());
  return lines;
}

nlohmann::json progress_json(const ProgressItems& done, const ProgressItems& undo) {
  return {{"done", items_json(done)}, {"undo", items_json(undo)}};
}

std::string progress_from_json(const nlohmann::json& json, const std::function<bool(const std::string&)>& known,
                               ProgressItems& done, ProgressItems& undo) {
  if (!json.is_object()) return "not a JSON object";
  for (const auto& [key, value] : json.items())
    if (key != "done" && key != "undo") return "'" + key + "' is neither done nor undo";
  // A fault in `done` returns before `undo` is cleared, so `undo` then keeps its old contents.
  if (std::string fault = items_from_json(json, "done", known, done); !fault.empty()) return fault;
  return items_from_json(json, "undo", known, undo);
}

}  // namespace ts
