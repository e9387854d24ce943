// tracespell: parses the command line, loads the app's content, picks the
// backend (a window, or headless with a script) and runs the world.
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/app.hpp"
#include "app/content_loading.hpp"
#include "engine/data_error.hpp"
#include "platform/desktop/progress_file.hpp"
#include "platform/headless/monkey.hpp"
#include "platform/headless/runner.hpp"
#include "platform/sdl/backend.hpp"

namespace {

constexpr const char* kUsage =
    "usage: tracespell --headless [--script FILE] [--log FILE] [--seed N] [--room NAME] [--render]\n"
    "       tracespell [--room NAME] [--seed N] [--record FILE] [--log FILE] [--fullscreen] [--debug]\n"
    "       tracespell --headless --monkey FRAMES [--seed N] [--room NAME] [--render] [--log FILE]\n"
    "       tracespell --reset-progress [--progress FILE]\n"
    "common options: [--assets DIR] [--sounds DIR] [--window-size WxH] [--progress FILE] [--settings FILE]\n"
    "       tracespell --version | --help\n"
    "--debug: the debug output (the ad service's events) on standard error; a window writes none without it\n"
    "environment: TRACESPELL_ASSETS (as --assets), TRACESPELL_SOUNDS (as --sounds), TRACESPELL_DEBUG=1 (as --debug)\n";

// Far more than any soak asks for (over 500 years at 60 frames a second),
// and small enough that the monkey's frame arithmetic cannot overflow.
constexpr long kMaxMonkeyFrames = 1'000'000'000'000;

// A bad command line: one line on standard error, exit status 2.
int bad_command_line(const std::string& message) {
  std::cerr << ts::command_line_fault(message);
  return 2;
}

int run_app(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  bool headless = false, render = false, fullscreen = false, reset_progress = false, debug = false;
  std::string script = "-", log = "-", room, record, assets, sounds, progress, settings;
  std::optional<std::uint64_t> seed;
  std::optional<long> monkey;
  int window_w = ts::kDefaultWindowW, window_h = ts::kDefaultWindowH;

  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    if (a == "--headless") {
      headless = true;
    } else if (a == "--render") {
      render = true;
    } else if (a == "--fullscreen") {
      fullscreen = true;
    } else if (a == "--debug") {
      debug = true;
    } else if (a == "--reset-progress") {
      reset_progress = true;
    } else if (a == "--script" || a == "--log" || a == "--room" || a == "--record" || a == "--assets" ||
               a == "--sounds" || a == "--seed" || a == "--monkey" || a == "--window-size" ||
               a == "--progress" || a == "--settings") {
      std::string v;
      if (!value(v)) return bad_command_line(a + " needs a value");
      if (a == "--script") script = v;
      if (a == "--log") log = v;
      if (a == "--room") room = v;
      if (a == "--record") record = v;
      if (a == "--assets") assets = v;
      if (a == "--sounds") sounds = v;
      if (a == "--progress") progress = v;
      if (a == "--settings") settings = v;
      if (a == "--seed") {
        std::uint64_t n = 0;
        auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
        if (ec != std::errc() || ptr != v.data() + v.size()) return bad_command_line("--seed '" + v + "' is not a whole number");
        seed = n;
      }
      if (a == "--window-size") {
        // W x H, each from 1 to 16384 pixels.
        const auto x = v.find('x');
        int w = 0, h = 0;
        const char* end = v.data() + v.size();
        const bool ok = x != std::string::npos && std::from_chars(v.data(), v.data() + x, w).ptr == v.data() + x &&
                        std::from_chars(v.data() + x + 1, end, h).ptr == end && w >= 1 && h >= 1 && w <= 16384 &&
                        h <= 16384;
        if (!ok) return bad_command_line("--window-size '" + v + "' is not WIDTHxHEIGHT in pixels (1 to 16384 each)");
        window_w = w, window_h = h;
      }
      if (a == "--monkey") {
        long n = 0;
        auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
        if (ec != std::errc() || ptr != v.data() + v.size() || n < 1)
          return bad_command_line("--monkey '" + v + "' is not a number of frames");
        if (n > kMaxMonkeyFrames)
          return bad_command_line("--monkey " + v + ": at most " + std::to_string(kMaxMonkeyFrames) + " frames");
        monkey = n;
      }
    } else if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (a == "--version") {
      std::cout << "tracespell " TRACESPELL_VERSION "\n";
      return 0;
    } else {
      return bad_command_line("unknown option '" + a + "'");
    }
  }
  if (reset_progress) {
    if (args.size() != (progress.empty() ? 1u : 3u)) return bad_command_line("--reset-progress takes only --progress FILE");
    // Which items a progress file may name is the content manifest's.
    const std::string dir = assets.empty() ? ts::find_assets_dir(argv[0]) : assets;
    if (dir.empty()) {
      std::cerr << "tracespell: cannot find the assets folder (build the project, or set TRACESPELL_ASSETS)\n";
      return 1;
    }
    ts::Content content;
    try {
      content = ts::Content::load(dir + "/" + std::string(ts::kContentFile));
    } catch (const ts::DataError& e) {
      std::cerr << "tracespell: " << e.what() << "\n";
      return 1;
    }
    return ts::reset_progress_command(
        progress.empty() ? ts::default_progress_path() : progress,
        progress.empty() ? ts::ProgressFile::Place::AppData : ts::ProgressFile::Place::Named,
        [&](const std::string& room) { return content.is_item_room(room); }, std::cin, std::cout, std::cerr);
  }
  if (monkey && !headless) return bad_command_line("--monkey needs --headless");
  if (monkey && script != "-") return bad_command_line("--monkey plays by itself and takes no --script");
  if (monkey && !progress.empty()) return bad_command_line("--monkey keeps no progress and takes no --progress");
  if (monkey && !settings.empty()) return bad_command_line("--monkey plays with the default settings and takes no --settings");
  if (!settings.empty()) {
    std::error_code ec;
    if (std::filesystem::is_directory(settings, ec)) return bad_command_line("--settings " + settings + " is a folder, not a file");
  }
  if (headless && (fullscreen || !record.empty())) return bad_command_line("--fullscreen and --record are for the windowed mode");
  if (headless && debug) return bad_command_line("--debug is for the windowed mode (a headless run logs its debug lines)");
  if (!headless && (render || script != "-")) return bad_command_line("--script and --render need --headless");

  // A file named for the progress that is no progress file (a folder, a
  // FIFO, another program's file) is refused before anything runs.
  if (std::string why; !progress.empty() && !ts::usable_progress_path(progress, why)) {
    std::cerr << "tracespell: --progress: " << ts::printable(why) << "; it is left as it is\n";
    return 1;
  }
  if (assets.empty()) assets = ts::find_assets_dir(argv[0]);
  if (assets.empty()) {
    std::cerr << "tracespell: cannot find the assets folder (build the project, or set TRACESPELL_ASSETS or --assets)\n";
    return 1;
  }
  if (sounds.empty()) {
    if (const char* env = std::getenv("TRACESPELL_SOUNDS"); env && *env) sounds = env;
  }

  if (headless) {
    int status = 0;
    const auto app = ts::load_checked_content({assets, sounds, room}, std::cerr, status);
    if (!app) return status;
    std::unique_ptr<ts::Graphics> graphics;
    if (render) {
      try {
        graphics = ts::make_offscreen_graphics(app->sprites, assets, window_w, window_h);
      } catch (const std::exception& e) {
        std::cerr << "tracespell: --render: " << e.what() << "\n";
        return 1;
      }
    }
    if (monkey) {
      ts::MonkeyOptions options;
      options.frames = *monkey;
      options.seed = seed ? *seed : std::random_device{}();
      options.room = room;
      options.graphics = graphics.get();
      options.assets_dir = assets;
      options.sounds_dir = sounds;
      return ts::run_monkey_command(*app, options, log == "-" ? "" : log);
    }
    ts::HeadlessOptions options;
    options.script = script;
    options.log = log;
    options.seed = seed;
    options.room = room;
    options.graphics = graphics.get();
    options.progress = progress;
    options.settings = settings;
    return ts::run_headless(options, *app);
  }
  ts::WindowedOptions options;
  options.seed = seed;
  options.room = room;
  options.record = record;
  if (log != "-") options.log = log;
  options.fullscreen = fullscreen;
  options.width = window_w;
  options.height = window_h;
  options.assets_dir = assets;
  options.sounds_dir = sounds;
  options.progress = progress;
  // The debug output is quiet unless asked for: a family's desktop has no use for it.
  const char* debug_env = std::getenv("TRACESPELL_DEBUG");
  options.debug = debug || (debug_env && *debug_env && std::string(debug_env) != "0");
  options.settings = settings;
  return ts::run_windowed(options);
}

}  // namespace

// Whatever is thrown out of a run (no memory, no thread to be had) ends it
// with a message and exit 1; unwinding joins every thread on the way out.
int main(int argc, char** argv) {
  try {
    return run_app(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "tracespell: " << ts::printable(e.what()) << "\n";
    return 1;
  }
}
