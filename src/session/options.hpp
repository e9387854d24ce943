// The command line, parsed from one table of options (options.cpp): each
// row names an option, says whether it takes a value, and stores what it
// is given. The checks of what goes with what, and the choice of the front
// end that runs, are main()'s.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/progress.hpp"

namespace ts {

struct Options {
  bool headless = false, render = false, fullscreen = false, reset_progress = false, debug = false;
  bool help = false, version = false;  // asked for: print and end, nothing else is looked at
  std::string script = "-", log = "-", room, record, assets, sounds, progress, settings;
  std::optional<std::uint64_t> seed;
  std::optional<long> monkey;
  std::optional<Step> step;               // --step: the starting room's tracing item opens at it
  std::optional<int> window_w, window_h;  // --window-size
  std::size_t count = 0;                  // the words of the command line
};

// Parses the command line's words. On a bad one returns the message that
// names it (the caller says it as a bad command line, exit status 2).
// Parsing stops at --help or --version.
std::optional<std::string> parse_options(const std::vector<std::string>& words, Options& out);

// Far more than any soak asks for (over 500 years at 60 frames a second),
// and small enough that the monkey's frame arithmetic cannot overflow.
inline constexpr long kMaxMonkeyFrames = 1'000'000'000'000;

}  // namespace ts
