// The error raised for bad data at start-up (an asset table, a layout, a
// script). Its message names the file, the line and what is wrong; main() prints
// it and exits non-zero. Nothing throws it inside the frame loop.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace ts {

// Text from a file made fit for a message line: control bytes (a NUL, an
// escape, a carriage return) are written as \xNN instead of being copied
// to the terminal.
inline std::string printable(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    } else {
      out += c;
    }
  }
  return out;
}

class DataError : public std::runtime_error {
 public:
  DataError(const std::string& file, int line, const std::string& what)
      : std::runtime_error(printable(file + ":" + std::to_string(line) + ": " + what)) {}
  explicit DataError(const std::string& what) : std::runtime_error(printable(what)) {}
};

}  // namespace ts
