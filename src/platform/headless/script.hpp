// Headless scripts: one command a line, words split on white space, `#`
// at the start of a line or after white space starts a comment (not in an
// `ad` line's JSON). Parsing checks a line whole (its command, its arguments)
// so that a bad script is rejected before any frame runs.
//
// A recording begins with the commands that say where its session started
// (`version V`, `seed N`, `room NAME`, `progress JSON`, `settings JSON`): each may come once,
// and only before the script's first other command.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ts {

struct ScriptCommand {
  enum class Op { Frames, Pointer, Down, Up, Tap, Dump, Shot, Ad, Interstitial, Setting, Quit, Version, Seed, Room, Progress, Settings };
  Op op = Op::Frames;
  int line = 0;
  long count = 0;        // frames N; tap index
  double x = 0, y = 0;   // pointer
  std::string word;      // tap / dump kind, shot file, version, room, setting's name
  std::uint64_t seed = 0;  // seed
  bool ready = false;    // interstitial
  nlohmann::json map;    // ad, progress, settings; a setting's value

  // The commands that say where a session starts, before its first other command.
  bool starts_session() const {
    return op == Op::Version || op == Op::Seed || op == Op::Room || op == Op::Progress || op == Op::Settings;
  }
};

struct ScriptError {
  int line = 0;
  std::string message;
};

// The deepest nesting of arrays and objects an `ad` line's JSON may have.
inline constexpr int kMaxAdNesting = 256;

struct ParseContext {
  bool render = false;                                // shot needs --render
  std::function<bool(const std::string&)> kind_known;  // tap / dump KIND
  std::function<bool(const std::string&)> room_known;  // room NAME
  std::function<bool(const std::string&)> item_known;  // the items a progress line may name
};

// Parses one line. Returns nothing for a blank or comment line; throws
// ScriptError for a bad one.
std::optional<ScriptCommand> parse_script_line(const std::string& text, int line, const ParseContext& ctx);

}  // namespace ts
