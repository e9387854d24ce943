/*
 * Builds log records headed by frame and type, writes each as one line, and rounds numbers.
 */
#include "session/event_log.hpp"

#include <cmath>

namespace ts {

EventLog::Record EventLog::record(const std::string& type) const {
  Record r;
  r["frame"] = frame_();
  r["type"] = type;
  return r;
}

void EventLog::write(const Record& record) { out_ << record.dump() << '\n'; }

double EventLog::round6(double value) {
  double r = std::round(value * 1e6) / 1e6;
  // -0.0 equals 0, so -0.0000001, rounded to -0.0, returns as 0.0.
  return r == 0 ? 0.0 : r;
}

}  // namespace ts
