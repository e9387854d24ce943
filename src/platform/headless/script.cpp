/*
 * Turns one line of script text into a checked command. The comment is cut off, the rest is split
 * into words, and the first word picks the branch that checks its own arguments and fills the
 * fields its command uses. Anything bad leaves as a thrown ScriptError carrying the line number.
 * Nothing is remembered between lines, so rules that span lines, such as start commands coming
 * first, are left to the caller.
 */
#include "platform/headless/script.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

#include "session/starting_state.hpp"

#include "engine/json_nesting.hpp"
#include "engine/settings.hpp"

namespace ts {

namespace {

[[noreturn]] void fail(int line, const std::string& message) { throw ScriptError{line, message}; }

// The whole word must be used up: "12px" stops at the p, short of the end, and is refused.
// from_chars ignores the locale and takes no leading plus, so "+5" fails as well.
double number(const std::string& word, int line, const std::string& what) {
  double value = 0;
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, value);
  // from_chars also reads "nan" and "inf", which are no place in a room.
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) fail(line, what + " '" + word + "' is not a number");
  return value;
}

// "3.5" stops at the point and is refused. A value outside the range of long is refused with the
// same message, because from_chars then sets an error code.
long whole(const std::string& word, int line, const std::string& what) {
  long value = 0;
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, value);
  if (ec != std::errc() || ptr != end) fail(line, what + " '" + word + "' is not a whole number");
  return value;
}

}  // namespace

std::optional<ScriptCommand> parse_script_line(const std::string& raw, int line, const ParseContext& ctx) {
  // An `ad`, `progress` or `settings` line's JSON runs to the end of the
  // line, `#` and all; elsewhere `#` at the start of the line or after white
  // space starts a comment.
  const auto blank = [](char ch) { return std::isspace(static_cast<unsigned char>(ch)) != 0; };
  std::size_t first = 0;
  while (first < raw.size() && blank(raw[first])) ++first;
  // Matches a whole word only: "adx" begins with "ad", but the character after it is not blank, so
  // it is no JSON line. On a blank line `first` equals the size, which compare still accepts as a
  // position.
  const auto starts_with_word = [&](const char* word) {
    const std::size_t n = std::char_traits<char>::length(word);
    return raw.compare(first, n, word) == 0 && (first + n == raw.size() || blank(raw[first + n]));
  };
  const bool json_line = starts_with_word("ad") || starts_with_word("progress") || starts_with_word("settings");
  std::string text = raw;
  // "tap x #1" is cut to "tap x ", while "shot a#1" keeps its `#` because no white space stands
  // before it.
  for (std::size_t i = 0; !json_line && i < text.size(); ++i) {
    if (text[i] == '#' && (i == 0 || blank(text[i - 1]))) {
      text.erase(i);
      break;
    }
  }
  std::istringstream in(text);
  std::vector<std::string> w;
  for (std::string word; in >> word;) w.push_back(word);
  if (w.empty()) return std::nullopt;

  ScriptCommand c;
  c.line = line;
  // A reference into `w`, so `w` must not be changed from here on.
  const std::string& name = w[0];
  // Counts the arguments without the command's name; `w` is not empty here, so the subtraction
  // cannot wrap.
  auto arity = [&](size_t lo, size_t hi, const char* usage) {
    if (w.size() - 1 < lo || w.size() - 1 > hi) fail(line, std::string("usage: ") + usage);
  };
  // A context without this callback accepts any kind.
  auto known_kind = [&](const std::string& kind) {
    if (ctx.kind_known && !ctx.kind_known(kind)) fail(line, "unknown object kind '" + kind + "'");
  };
  // The JSON object on the rest of an `ad`, `progress` or `settings` line.
  // An ad's map goes into the log whole, written by a recursive writer: a
  // nesting far beyond any event of the service is refused here, and the
  // same bound holds for the others.
  auto json_object = [&] {
    // `first` was measured in `raw`, but it fits `text` too, since a JSON line is never cut. For "
    // ad {}" it is 2 and the name is 2 long, so the JSON is read from offset 4.
    const std::string json = text.substr(first + name.size());
    // Measured on the text, before the parser builds anything from it.
    if (json_nesting(json) > kMaxAdNesting)
      fail(line, name + ": the JSON is nested deeper than " + std::to_string(kMaxAdNesting) + " levels");
    // With exceptions off, bad JSON comes back as a discarded value, so it can be reported as a
    // ScriptError like other faults.
    nlohmann::json object = nlohmann::json::parse(json, nullptr, false);
    if (object.is_discarded() || !object.is_object()) fail(line, name + " needs a JSON object on the rest of the line");
    return object;
  };

  if (name == "frames") {
    arity(1, 1, "frames N");
    c.op = ScriptCommand::Op::Frames;
    c.count = whole(w[1], line, "frame count");
    if (c.count < 1) fail(line, "frames needs N of at least 1");
  } else if (name == "pointer") {
    arity(2, 2, "pointer X Y");
    c.op = ScriptCommand::Op::Pointer;
    c.x = number(w[1], line, "x");
    c.y = number(w[2], line, "y");
  } else if (name == "down" || name == "up" || name == "quit") {
    arity(0, 0, name.c_str());
    c.op = name == "down" ? ScriptCommand::Op::Down : name == "up" ? ScriptCommand::Op::Up : ScriptCommand::Op::Quit;
  } else if (name == "tap") {
    arity(1, 2, "tap KIND [I]");
    c.op = ScriptCommand::Op::Tap;
    c.word = w[1];
    known_kind(c.word);
    c.count = w.size() > 2 ? whole(w[2], line, "instance index") : 0;
    if (c.count < 0) fail(line, "tap needs an instance index of 0 or more");
    // `count` is a long, but a tap's index must also fit an int.
    if (c.count > std::numeric_limits<int>::max()) fail(line, "tap: instance index '" + w[2] + "' is too large");
  } else if (name == "dump") {
    arity(0, 1, "dump [KIND]");
    c.op = ScriptCommand::Op::Dump;
    if (w.size() > 1) {
      c.word = w[1];
      known_kind(c.word);
    }
  } else if (name == "shot") {
    arity(1, 1, "shot FILE");
    c.op = ScriptCommand::Op::Shot;
    c.word = w[1];
    if (!ctx.render) fail(line, "shot needs --render");
  } else if (name == "ad") {
    c.op = ScriptCommand::Op::Ad;
    c.map = json_object();
  } else if (name == "version") {
    arity(1, 1, "version V");
    c.op = ScriptCommand::Op::Version;
    c.word = w[1];
  } else if (name == "seed") {
    arity(1, 1, "seed N");
    c.op = ScriptCommand::Op::Seed;
    const char* end = w[1].data() + w[1].size();
    // The seed is unsigned, so "-1" is refused here, as is anything above 64 bits.
    auto [ptr, ec] = std::from_chars(w[1].data(), end, c.seed);
    if (ec != std::errc() || ptr != end) fail(line, "seed '" + w[1] + "' is not a whole number");
  } else if (name == "room") {
    arity(1, 1, "room NAME");
    c.op = ScriptCommand::Op::Room;
    c.word = w[1];
    if (ctx.room_known && !ctx.room_known(c.word)) fail(line, "room: no room named '" + c.word + "'");
  } else if (name == "progress") {
    c.op = ScriptCommand::Op::Progress;
    c.map = json_object();
    // Filled only to find faults, then dropped: the command carries the JSON itself, which is read
    // again when the session's start is set up.
    ProgressItems done, undo;
    const auto any = [](const std::string&) { return true; };
    if (std::string fault = progress_from_json(c.map, ctx.item_known ? ctx.item_known : any, done, undo); !fault.empty())
      fail(line, "progress: " + fault);
  } else if (name == "settings") {
    c.op = ScriptCommand::Op::Settings;
    c.map = json_object();
    std::vector<std::string> faults;
    settings_from_json(c.map, &faults);
    if (!faults.empty()) fail(line, "settings: " + faults.front());
  } else if (name == "setting") {
    // One parents' setting changed during the session (in a window, by F11).
    arity(2, 2, "setting NAME VALUE");
    c.op = ScriptCommand::Op::Setting;
    c.word = w[1];
    // The default settings written as JSON serve as the table of valid names and show which
    // settings are numbers.
    const nlohmann::ordered_json all = settings_to_json(Settings{});
    if (!all.contains(c.word)) {
      std::string names;
      for (const auto& [key, value] : all.items()) names += (names.empty() ? "" : ", ") + key;
      fail(line, "setting: no setting named '" + c.word + "' (settings: " + names + ")");
    }
    // For a number setting "5" becomes the number 5, and "abc" becomes a discarded value, refused
    // below. For other settings the word is kept as a string.
    c.map = all[c.word].is_number() ? nlohmann::json::parse(w[2], nullptr, false) : nlohmann::json(w[2]);
    std::vector<std::string> faults;
    // Wrapped as an object with one key, so a single setting passes the same checks as a whole
    // `settings` line.
    settings_from_json(nlohmann::json{{c.word, c.map}}, &faults);
    if (c.map.is_discarded() || !faults.empty())
      fail(line, "setting: " + (faults.empty() ? c.word + ": '" + w[2] + "' is not a value of it" : faults.front()));
  } else if (name == "interstitial") {
    arity(1, 1, "interstitial ready|none");
    c.op = ScriptCommand::Op::Interstitial;
    if (w[1] != "ready" && w[1] != "none") fail(line, "interstitial '" + w[1] + "': valid values are ready and none");
    c.ready = w[1] == "ready";
  } else {
    fail(line, "unknown command '" + name +
                   "' (valid commands: frames, pointer, down, up, tap, dump, shot, ad, interstitial, setting, quit; "
                   "at the top: version, seed, room, progress, settings)");
  }
  return c;
}

}  // namespace ts
