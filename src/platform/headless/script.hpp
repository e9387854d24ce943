// Headless scripts: one command a line, words split on white space, `#`
// at the start of a line or after white space starts a comment (not in an
// `ad` line's JSON). Parsing checks a line whole (its command, its arguments)
// so that a bad script is rejected before any frame runs.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ts {

struct ScriptCommand {
  enum class Op { Frames, Pointer, Down, Up, Tap, Dump, Shot, Ad, Interstitial, Quit };
  Op op = Op::Frames;
  int line = 0;
  long count = 0;        // frames N; tap index
  double x = 0, y = 0;   // pointer
  std::string word;      // tap / dump kind, shot file
  bool ready = false;    // interstitial
  nlohmann::json map;    // ad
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
};

// Parses one line. Returns nothing for a blank or comment line; throws
// ScriptError for a bad one.
std::optional<ScriptCommand> parse_script_line(const std::string& text, int line, const ParseContext& ctx);

}  // namespace ts
