// A headless session: a world driven by script commands, with every outside
// effect written to an event log. The command-line runner and the end-to-end
// tests both use it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "app/app.hpp"
#include "engine/world.hpp"
#include "session/event_log.hpp"
#include "platform/headless/script.hpp"
#include "session/session.hpp"
#include "session/session_services.hpp"
#include "session/starting_state.hpp"

namespace ts {

// Every member has an initializer, so that code may give only some with
// designated initializers (GCC 12 warns about members left without one).
struct SessionOptions {
  std::optional<std::uint64_t> seed{};  // fixed seed for every "seed from the clock"
  std::string room{};                   // starting room; empty: the first of the room order
  Graphics* graphics = nullptr;         // a real renderer for --render, else nothing is drawn
  std::string progress{};               // --progress FILE; empty: progress is kept for the run only
  std::string settings{};               // --settings FILE; empty: kept for the run only
  // The settings a session without a file starts with (a recording's); the defaults when not given.
  std::optional<Settings> start_settings{};
  Step step = Step::Trace;            // --step: the step the starting room's tracing item opens at
  // The progress a recording started with, kept for the run only (no --progress then).
  std::optional<StartingProgress> starting_progress{};
};

class HeadlessSession {
 public:
  // Throws DataError when options.room names no room.
  HeadlessSession(AppContent& app, std::ostream& log, SessionOptions options);

  // Runs one command. Throws ScriptError for a command that cannot run (a
  // tap of a kind with no such instance) and std::runtime_error for a failure
  // of the outside world (a screenshot that cannot be written).
  void execute(const ScriptCommand& command);
  // True after `quit` or once the app has ended itself.
  bool finished() const { return quit_ || session_->world().ended(); }
  // Runs N frames with the current pointer state.
  void frames(long n);
  // Runs one frame with this pointer: the session's frame step, as the
  // window takes it (a rendering run draws every frame).
  void run_frame(const PointerInput& pointer);

  World& world() { return session_->world(); }
  EventLog& log() { return log_; }
  // Told the name of every sound the app plays from now on.
  void listen_to_sounds(std::function<void(const std::string&)> heard) { session_->wired().recorded_audio()->listen(std::move(heard)); }
  bool rendering() const { return options_.graphics != nullptr; }

 private:
  void dump(const std::string& kind);

  AppContent& app_;
  SessionOptions options_;
  EventLog log_;
  std::unique_ptr<Session> session_;  // every service is the log's record
  double px_ = 0, py_ = 0;
  bool held_ = false;
  bool quit_ = false;
};

}  // namespace ts
