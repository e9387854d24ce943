// Writes a live session's input as a headless script (`--record FILE`), so
// that `tracespell --headless --seed N --script FILE` replays it exactly: the
// same pointer, button and extension events before the same frames.
//
// A recording is most wanted when something went wrong, so it is written as
// the session goes: every line as it is made, and the frames counted since
// the last line at least every half second of play. Written to a file, the
// frames still counted are also written when the app is ended by a fatal
// signal (SIGHUP, SIGQUIT, SIGPIPE, a crash) or by exit() (Xlib ends the app
// that way when the display goes away), so the recording replays to the
// frame the session reached.
#pragma once

#include <atomic>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/services.hpp"

namespace ts {

class ScriptWriter {
 public:
  // Writes the header: `# --seed N` (and `# --room NAME`, `# --step STEP`
  // when one is given), the replay's command line as a comment, then
  // `commands` (where the session starts: starting_commands()), one a line.
  ScriptWriter(std::ostream& out, std::uint64_t seed, const std::string& room, const std::string& step = {},
               const std::vector<std::string>& commands = {});
  // To a file of its own, created or emptied. Throws std::runtime_error
  // saying why the file cannot be written. One such writer at a time.
  ScriptWriter(const std::string& path, std::uint64_t seed, const std::string& room, const std::string& step = {},
               const std::vector<std::string>& commands = {});
  ~ScriptWriter();
  ScriptWriter(const ScriptWriter&) = delete;
  ScriptWriter& operator=(const ScriptWriter&) = delete;

  // A coordinate as the script holds it (thousandths of a room pixel); the
  // live run must use this value so that the replay sees the very same one.
  static double quantise(double value);

  // An extension event delivered before the next frame.
  void event(const EventMap& map);
  // A parents' setting the live run changed before the next frame by itself
  // (not by a tap the recording holds): `setting NAME VALUE`.
  void setting(const std::string& name, const std::string& value);
  // The next frame runs with this input (coordinates already quantised).
  void frame(double x, double y, bool held);
  // Writes the frames counted so far; called by the destructor too. False
  // when any write of the recording failed (error() says why).
  bool finish();
  const std::string& error() const { return error_; }

  // Frames counted before they are written out as one `frames N` line.
  static constexpr long kFramesPerLine = 30;

 private:
  void header(std::uint64_t seed, const std::string& room, const std::string& step,
              const std::vector<std::string>& commands);
  void line(const std::string& text);
  void flush_frames();

  std::ostream* out_ = nullptr;
  int fd_ = -1;
  std::string error_;
  std::atomic<long> frames_{0};  // counted, not yet written; the signal handler takes them
  double x_ = 0, y_ = 0;  // a headless run starts with the pointer at (0, 0), up
  bool held_ = false;
};

}  // namespace ts
