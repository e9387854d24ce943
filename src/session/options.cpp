/*
 * Turns command line words into Options through one table, whose rows pair an option's name with a
 * function that stores its value or returns a message. parse_options looks each word up, takes the
 * next word where the row wants a value, and stops at the first message. Options stored before a
 * fault stay in the result, and a repeated option overwrites its earlier value.
 */
#include "session/options.hpp"

#include <charconv>
#include <functional>

namespace ts {

namespace {

// Stores an option's value; the message naming what is wrong with it, or nothing.
using Store = std::function<std::optional<std::string>(Options&, const std::string& value)>;

struct Row {
  const char* name;
  bool takes_value;
  Store store;  // a flag's gets an empty value
};

// Succeeds only if the number uses up the whole text: "12" passes, while "12x", "+12", " 12" and
// an empty text fail, as does a number that does not fit T.
template <class T>
bool whole_number(const std::string& v, T& out) {
  const auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
  return ec == std::errc() && ptr == v.data() + v.size();
}

Store flag(bool Options::*field) {
  return [field](Options& o, const std::string&) -> std::optional<std::string> {
    o.*field = true;
    return std::nullopt;
  };
}

Store text(std::string Options::*field) {
  return [field](Options& o, const std::string& v) -> std::optional<std::string> {
    o.*field = v;
    return std::nullopt;
  };
}

std::optional<std::string> store_seed(Options& o, const std::string& v) {
  std::uint64_t n = 0;
  if (!whole_number(v, n)) return "--seed '" + v + "' is not a whole number";
  o.seed = n;
  return std::nullopt;
}

// W x H, each from 1 to 16384 pixels.
std::optional<std::string> store_window_size(Options& o, const std::string& v) {
  const auto x = v.find('x');
  int w = 0, h = 0;
  // "640x480" splits at index 3 into 640 and 480; "640x480x2" fails because "480x2" is not a whole
  // number. The npos test must come first, as the split relies on x.
  const bool ok = x != std::string::npos && whole_number(v.substr(0, x), w) && whole_number(v.substr(x + 1), h) &&
                  w >= 1 && h >= 1 && w <= 16384 && h <= 16384;
  if (!ok) return "--window-size '" + v + "' is not WIDTHxHEIGHT in pixels (1 to 16384 each)";
  o.window_w = w, o.window_h = h;
  return std::nullopt;
}

std::optional<std::string> store_monkey(Options& o, const std::string& v) {
  long n = 0;
  // 0, negative numbers and numbers too large for a long end here; the message about the limit is
  // for those that could be read.
  if (!whole_number(v, n) || n < 1) return "--monkey '" + v + "' is not a number of frames";
  if (n > kMaxMonkeyFrames) return "--monkey " + v + ": at most " + std::to_string(kMaxMonkeyFrames) + " frames";
  o.monkey = n;
  return std::nullopt;
}

std::optional<std::string> store_step(Options& o, const std::string& v) {
  o.step = step_from_name(v);
  if (!o.step) return "--step '" + v + "' is not trace, guided or free";
  return std::nullopt;
}

// Built on the first call and kept for the run, so the row pointer held in parse_options stays
// valid.
const std::vector<Row>& rows() {
  static const std::vector<Row> table{
      {"--headless", false, flag(&Options::headless)},
      {"--render", false, flag(&Options::render)},
      {"--fullscreen", false, flag(&Options::fullscreen)},
      {"--debug", false, flag(&Options::debug)},
      {"--reset-progress", false, flag(&Options::reset_progress)},
      {"--help", false, flag(&Options::help)},
      {"-h", false, flag(&Options::help)},
      {"--version", false, flag(&Options::version)},
      {"--script", true, text(&Options::script)},
      {"--log", true, text(&Options::log)},
      {"--room", true, text(&Options::room)},
      {"--record", true, text(&Options::record)},
      {"--assets", true, text(&Options::assets)},
      {"--sounds", true, text(&Options::sounds)},
      {"--progress", true, text(&Options::progress)},
      {"--settings", true, text(&Options::settings)},
      {"--seed", true, store_seed},
      {"--window-size", true, store_window_size},
      {"--monkey", true, store_monkey},
      {"--step", true, store_step},
  };
  return table;
}

}  // namespace

std::optional<std::string> parse_options(const std::vector<std::string>& words, Options& out) {
  out.count = words.size();
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    const Row* row = nullptr;
    for (const Row& r : rows())
      if (word == r.name) row = &r;
    if (!row) return "unknown option '" + word + "'";
    std::string value;
    if (row->takes_value) {
      if (i + 1 >= words.size()) return word + " needs a value";
      // The next word is the value whatever it looks like; moving i on keeps the loop from reading
      // it as an option.
      value = words[++i];
    }
    if (auto fault = row->store(out, value)) return fault;
    // Words after --help or --version are not looked at, so a mistake there goes unreported, while
    // one before them has already returned its message.
    if (out.help || out.version) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace ts
