// The SDL backend's entry points, as main() uses them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/app.hpp"
#include "engine/services.hpp"

namespace ts {

// A real SDL renderer drawing into an offscreen image of the room's size
// (software rendering, the same pixels everywhere), for --render and tests.
// Each frame is shown as a window shows it, on a picture in memory of
// picture_w x picture_h pixels. Throws std::runtime_error when SDL cannot start.
constexpr int kDefaultWindowW = 1280, kDefaultWindowH = 720;
std::unique_ptr<Graphics> make_offscreen_graphics(const SpriteTable& sprites, const std::string& assets_dir,
                                                  int picture_w = kDefaultWindowW, int picture_h = kDefaultWindowH);

struct WindowedOptions {
  std::optional<std::uint64_t> seed;
  std::string room;
  std::string record;  // --record FILE
  std::string log;     // --log FILE: the event log, as headless runs write it
  bool fullscreen = false;
  int width = kDefaultWindowW, height = kDefaultWindowH;  // the window's size at start, at most 9/10 of the screen
  bool size_given = false;  // --window-size: else the size and place kept from the last close, or 4/5 of the screen
  std::string assets_dir;
  std::string sounds_dir;  // override folder for recordings
  std::string progress;    // --progress FILE; empty: the user's data folder
  bool debug = false;      // --debug or TRACESPELL_DEBUG: the debug output goes to standard error
  std::string settings;    // --settings FILE; empty: the user's configuration folder
  std::optional<Step> step;  // --step: the step the starting room's tracing item opens at
  std::string version;     // the app's, written at the top of a recording
};

// Loads the content from the assets folder and checks it as
// load_checked_content does, while the window opens, then runs the app in
// the window until it ends or the window is closed. Returns the exit status:
// the loading's on a fault in the content, 1 with a message when there is no
// window system.
int run_windowed(const WindowedOptions& options);

}  // namespace ts
