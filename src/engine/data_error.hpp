// The error raised for bad data at start-up (an asset table, a layout, a
// script). Its message names the file, the line and what is wrong; main() prints
// it and exits non-zero. Nothing throws it inside the frame loop.
#pragma once

#include <stdexcept>
#include <string>

namespace ts {

class DataError : public std::runtime_error {
 public:
  DataError(const std::string& file, int line, const std::string& what)
      : std::runtime_error(file + ":" + std::to_string(line) + ": " + what) {}
  explicit DataError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace ts
