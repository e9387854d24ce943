/*
 * Turns the input of each frame into script lines, writing only what changed. Frames with
 * unchanged input are merely counted, and the count comes out as one `frames N` line before the
 * next change or at the end, which keeps each change ahead of the first frame that saw it.
 */
#include "platform/headless/script_writer.hpp"

#include <charconv>
#include <cmath>

namespace ts {

namespace {
std::string number(double v) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);  // shortest text that reads back the same
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}
}  // namespace

ScriptWriter::ScriptWriter(std::ostream& out, std::uint64_t seed, const std::string& room) : out_(out) {
  out_ << "# --seed " << seed << "\n";
  if (!room.empty()) out_ << "# --room " << room << "\n";
  out_ << "# replay: tracespell --headless --seed " << seed << (room.empty() ? "" : " --room " + room)
       << " --script FILE\n";
  out_.flush();
}

double ScriptWriter::quantise(double value) {
  // 1.23456 is scaled to 1234.56, rounded to 1235 and becomes 1.235.
  const double q = std::round(value * 1000) / 1000;
  return q == 0 ? 0 : q;  // no -0 in the script
}

void ScriptWriter::flush_frames() {
  // The script parser refuses `frames 0`, so an empty count writes nothing.
  if (frames_ == 0) return;
  out_ << "frames " << frames_ << "\n";
  frames_ = 0;
}

void ScriptWriter::event(const EventMap& map) {
  flush_frames();
  out_ << "ad " << map.dump() << "\n";
}

void ScriptWriter::frame(double x, double y, bool held) {
  if (x != x_ || y != y_) {
    flush_frames();
    out_ << "pointer " << number(x) << " " << number(y) << "\n";
    x_ = x;
    y_ = y;
  }
  if (held != held_) {
    flush_frames();
    out_ << (held ? "down" : "up") << "\n";
    held_ = held;
  }
  ++frames_;
}

void ScriptWriter::finish() {
  flush_frames();
  out_.flush();
}

}  // namespace ts
