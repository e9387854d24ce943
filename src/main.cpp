// tracespell: parses the command line (session/options.hpp), picks the
// front end from its table (a window, a headless script, the monkey, or the
// reset of the progress file) and runs it.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/app.hpp"
#include "session/content_loading.hpp"
#include "engine/data_error.hpp"
#include "platform/desktop/progress_file.hpp"
#include "platform/headless/monkey.hpp"
#include "platform/headless/runner.hpp"
#include "platform/sdl/backend.hpp"
#include "session/options.hpp"

namespace {

constexpr const char* kUsage =
    "usage: tracespell --headless [--script FILE] [--log FILE] [--seed N] [--room NAME] [--render]\n"
    "       tracespell [--room NAME] [--seed N] [--record FILE] [--log FILE] [--fullscreen] [--debug]\n"
    "       tracespell --headless --monkey FRAMES [--seed N] [--room NAME] [--render] [--log FILE]\n"
    "       tracespell --reset-progress [--progress FILE]\n"
    "common options: [--assets DIR] [--sounds DIR] [--window-size WxH] [--progress FILE] [--settings FILE]\n"
    "       [--step trace|guided|free] (with --room naming a number's or a letter's room)\n"
    "       tracespell --version | --help\n"
    "--debug: the debug output (the ad service's events) on standard error; a window writes none without it\n"
    "environment: TRACESPELL_ASSETS (as --assets), TRACESPELL_SOUNDS (as --sounds), TRACESPELL_DEBUG=1 (as --debug)\n";

// A bad command line: one line on standard error, exit status 2.
int bad_command_line(const std::string& message) {
  std::cerr << ts::command_line_fault(message);
  return 2;
}

// `tracespell --reset-progress`: which items a progress file may name is
// the content manifest's.
int run_reset_progress(ts::Options& o, const char* argv0) {
  if (o.count != (o.progress.empty() ? 1u : 3u)) return bad_command_line("--reset-progress takes only --progress FILE");
  const std::string dir = o.assets.empty() ? ts::find_assets_dir(argv0) : o.assets;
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
      o.progress.empty() ? ts::default_progress_path() : o.progress,
      o.progress.empty() ? ts::ProgressFile::Place::AppData : ts::ProgressFile::Place::Named,
      [&](const std::string& room) { return content.is_item_room(room); }, std::cin, std::cout, std::cerr);
}

// What does not go together, said as a bad command line; and the files
// named that must not be touched. Nothing when the run may go on.
std::optional<int> check_options(const ts::Options& o) {
  if (o.monkey && !o.headless) return bad_command_line("--monkey needs --headless");
  if (o.monkey && o.script != "-") return bad_command_line("--monkey plays by itself and takes no --script");
  if (o.monkey && !o.progress.empty()) return bad_command_line("--monkey keeps no progress and takes no --progress");
  if (o.monkey && o.step) return bad_command_line("--monkey plays by itself and takes no --step");
  if (o.monkey && !o.settings.empty())
    return bad_command_line("--monkey plays with the default settings and takes no --settings");
  if (!o.settings.empty()) {
    std::error_code ec;
    if (std::filesystem::is_directory(o.settings, ec))
      return bad_command_line("--settings " + o.settings + " is a folder, not a file");
  }
  if (o.headless && (o.fullscreen || !o.record.empty()))
    return bad_command_line("--fullscreen and --record are for the windowed mode");
  if (o.headless && o.debug)
    return bad_command_line("--debug is for the windowed mode (a headless run logs its debug lines)");
  if (!o.headless && (o.render || o.script != "-")) return bad_command_line("--script and --render need --headless");
  // A file named for the progress that is no progress file (a folder, a
  // FIFO, another program's file) is refused before anything runs.
  if (std::string why; !o.progress.empty() && !ts::usable_progress_path(o.progress, why)) {
    std::cerr << "tracespell: --progress: " << ts::printable(why) << "; it is left as it is\n";
    return 1;
  }
  return std::nullopt;
}

int window_w(const ts::Options& o) { return o.window_w.value_or(ts::kDefaultWindowW); }
int window_h(const ts::Options& o) { return o.window_h.value_or(ts::kDefaultWindowH); }

// A headless run: the content loaded and checked, and with --render a real
// renderer; then `drive` runs it.
template <class Drive>
int run_headless_front_end(const ts::Options& o, Drive drive) {
  int status = 0;
  const auto app = ts::load_checked_content({o.assets, o.sounds, o.room, o.step.has_value()}, std::cerr, status);
  if (!app) return status;
  std::unique_ptr<ts::Graphics> graphics;
  if (o.render) {
    try {
      graphics = ts::make_offscreen_graphics(app->sprites, o.assets, window_w(o), window_h(o));
    } catch (const std::exception& e) {
      std::cerr << "tracespell: --render: " << e.what() << "\n";
      return 1;
    }
  }
  return drive(*app, graphics.get());
}

int run_monkey(ts::Options& o, const char*) {
  return run_headless_front_end(o, [&](ts::AppContent& app, ts::Graphics* graphics) {
    ts::MonkeyOptions options;
    options.frames = *o.monkey;
    options.seed = o.seed ? *o.seed : std::random_device{}();
    options.room = o.room;
    options.graphics = graphics;
    options.assets_dir = o.assets;
    options.sounds_dir = o.sounds;
    return ts::run_monkey_command(app, options, o.log == "-" ? "" : o.log);
  });
}

int run_script(ts::Options& o, const char*) {
  return run_headless_front_end(o, [&](ts::AppContent& app, ts::Graphics* graphics) {
    ts::HeadlessOptions options;
    options.script = o.script;
    options.log = o.log;
    options.seed = o.seed;
    options.room = o.room;
    options.graphics = graphics;
    options.progress = o.progress;
    options.settings = o.settings;
    options.step = o.step.value_or(ts::Step::Trace);
    options.version = TRACESPELL_VERSION;
    return ts::run_headless(options, app);
  });
}

int run_window(ts::Options& o, const char*) {
  ts::WindowedOptions options;
  options.seed = o.seed;
  options.room = o.room;
  options.record = o.record;
  if (o.log != "-") options.log = o.log;
  options.fullscreen = o.fullscreen;
  options.width = window_w(o);
  options.height = window_h(o);
  options.size_given = o.window_w.has_value();
  options.assets_dir = o.assets;
  options.sounds_dir = o.sounds;
  options.progress = o.progress;
  // The debug output is quiet unless asked for: a family's desktop has no use for it.
  const char* debug_env = std::getenv("TRACESPELL_DEBUG");
  options.debug = o.debug || (debug_env && *debug_env && std::string(debug_env) != "0");
  options.settings = o.settings;
  options.step = o.step;
  options.version = TRACESPELL_VERSION;
  return ts::run_windowed(options);
}

// The front ends, a row each; the first row whose `chosen` holds runs. A
// new platform (a phone) is one more row and the run function it fills:
// see session/front_end.hpp for what that must provide.
struct FrontEnd {
  const char* name;
  bool (*chosen)(const ts::Options&);
  int (*run)(ts::Options&, const char* argv0);
  bool needs_assets;  // finds the assets folder and the replacement recordings first
};
constexpr FrontEnd kFrontEnds[] = {
    {"reset-progress", [](const ts::Options& o) { return o.reset_progress; }, run_reset_progress, false},
    {"monkey", [](const ts::Options& o) { return o.headless && o.monkey.has_value(); }, run_monkey, true},
    {"headless", [](const ts::Options& o) { return o.headless; }, run_script, true},
    {"window", [](const ts::Options&) { return true; }, run_window, true},
};

int run_app(int argc, char** argv) {
  ts::Options o;
  if (const auto fault = ts::parse_options(std::vector<std::string>(argv + 1, argv + argc), o))
    return bad_command_line(*fault);
  if (o.help) {
    std::cout << kUsage;
    return 0;
  }
  if (o.version) {
    std::cout << "tracespell " TRACESPELL_VERSION "\n";
    return 0;
  }
  const FrontEnd* front = nullptr;
  for (const FrontEnd& row : kFrontEnds)
    if (!front && row.chosen(o)) front = &row;
  if (front->needs_assets) {
    if (const auto status = check_options(o)) return *status;
    if (o.assets.empty()) o.assets = ts::find_assets_dir(argv[0]);
    if (o.assets.empty()) {
      std::cerr << "tracespell: cannot find the assets folder (build the project, or set TRACESPELL_ASSETS or --assets)\n";
      return 1;
    }
    if (o.sounds.empty()) {
      if (const char* env = std::getenv("TRACESPELL_SOUNDS"); env && *env) o.sounds = env;
    }
  }
  return front->run(o, argv[0]);
}

}  // namespace

// Whatever is thrown out of a run (no memory, no thread to be had) ends it
// with a message and exit 1; unwinding joins every thread on the way out.
int main(int argc, char** argv) {
  // Whether the stack unwinds for an exception that nothing catches is up to the implementation,
  // so this handler is what makes sure that destructors run.
  try {
    return run_app(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "tracespell: " << ts::printable(e.what()) << "\n";
    return 1;
  }
}
