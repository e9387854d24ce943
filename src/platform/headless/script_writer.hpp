// Writes a live session's input as a headless script (`--record FILE`), so
// that `tracespell --headless --seed N --script FILE` replays it exactly: the
// same pointer, button and extension events before the same frames.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "engine/services.hpp"

namespace ts {

class ScriptWriter {
 public:
  // Writes the header: `# --seed N` (and `# --room NAME` when one is given).
  ScriptWriter(std::ostream& out, std::uint64_t seed, const std::string& room);
  ~ScriptWriter() { finish(); }

  // A coordinate as the script holds it (thousandths of a room pixel); the
  // live run must use this value so that the replay sees the very same one.
  static double quantise(double value);

  // An extension event delivered before the next frame.
  void event(const EventMap& map);
  // The next frame runs with this input (coordinates already quantised).
  void frame(double x, double y, bool held);
  // Writes the frames counted so far; called by the destructor too.
  void finish();

 private:
  void flush_frames();

  std::ostream& out_;
  long frames_ = 0;
  double x_ = 0, y_ = 0;  // a headless run starts with the pointer at (0, 0), up
  bool held_ = false;
};

}  // namespace ts
