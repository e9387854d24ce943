// The SDL backend's entry points, as main() uses them.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/app.hpp"
#include "engine/services.hpp"

namespace ts {

// A real SDL renderer drawing into an offscreen image of the room's size
// (software rendering, the same pixels everywhere), for --render and tests.
// Throws std::runtime_error when SDL cannot start.
std::unique_ptr<Graphics> make_offscreen_graphics(const SpriteTable& sprites, const std::string& assets_dir);

// Events that arrive from outside the frame loop (the ad service's answers).
// Any thread may push; the windowed loop delivers them to the world between
// frames, in the order they came.
class AsyncEvents {
 public:
  void push(EventMap map) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(map));
  }
  std::vector<EventMap> take() {
    std::lock_guard lock(mutex_);
    std::vector<EventMap> out(std::make_move_iterator(queue_.begin()), std::make_move_iterator(queue_.end()));
    queue_.clear();
    return out;
  }

 private:
  std::mutex mutex_;
  std::deque<EventMap> queue_;
};

struct WindowedOptions {
  std::optional<std::uint64_t> seed;
  std::string room;
  std::string record;  // --record FILE
  std::string log;     // --log FILE: the event log, as headless runs write it
  bool fullscreen = false;
  std::string assets_dir;
  std::string sounds_dir;  // override folder for recordings
  // Makes the ad service; it answers through the queue. Unset: no ads.
  std::function<std::unique_ptr<AdService>(AsyncEvents&)> make_ads;
};

// Runs the app in a window until it ends or the window is closed; returns the
// exit status (1 with a message when there is no window system).
int run_windowed(const WindowedOptions& options, AppContent& app);

}  // namespace ts
