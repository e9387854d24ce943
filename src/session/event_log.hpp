// The headless event log: JSON Lines, one record a line, each starting with
// "frame" and "type". Numbers are rounded to at most 6 decimals.
#pragma once

#include <functional>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

namespace ts {

class EventLog {
 public:
  using Record = nlohmann::ordered_json;

  EventLog(std::ostream& out, std::function<long()> frame) : out_(out), frame_(std::move(frame)) {}
  // A record of the given type; fill further keys, then write() it.
  Record record(const std::string& type) const;
  void write(const Record& record);
  void flush() { out_.flush(); }
  // A number as the log writes it: rounded to 6 decimals, -0 as 0.
  static double round6(double value);

 private:
  std::ostream& out_;
  std::function<long()> frame_;
};

}  // namespace ts
