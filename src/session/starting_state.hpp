// What a session starts from besides its input: the app's version, the seed
// of its random generator, the room it starts in and the child's progress
// (the steps done, and what a reset kept to undo) and the parents' settings.
// A recording writes it as its first commands (`version`, `seed`, `room`,
// `progress`, `settings`), so that a headless replay starts where the
// session started, or says why it cannot.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/progress.hpp"
#include "engine/settings.hpp"

namespace ts {

using ProgressItems = std::map<std::string, StepSet>;

// The progress a replay starts with.
struct StartingProgress {
  ProgressItems done;
  ProgressItems undo;
};

struct StartingState {
  std::string version;   // the app's
  std::uint64_t seed = 0;
  std::string room;      // empty: the first room of the room order
  ProgressItems done;    // the steps done
  ProgressItems undo;    // what undo_reset() would put back
  Settings settings;     // the parents' choices
};

// The commands that say it, one a line, in the order above; `room` only
// when one is named.
std::vector<std::string> starting_commands(const StartingState& state);

// The progress as one JSON object: {"done":{ITEM:[STEP,...]},"undo":{...}},
// items in name order, steps by name in step order.
nlohmann::json progress_json(const ProgressItems& done, const ProgressItems& undo);
// Reads what progress_json() writes; an item is any name `known` accepts.
// Returns what is wrong, or "" with `done` and `undo` filled.
std::string progress_from_json(const nlohmann::json& json, const std::function<bool(const std::string&)>& known,
                               ProgressItems& done, ProgressItems& undo);

}  // namespace ts
