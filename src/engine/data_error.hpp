// The error raised for bad data at start-up (an asset table, a layout, a
// script). Its message names the file, the line and what is wrong; main() prints
// it and exits non-zero. Nothing throws it inside the frame loop.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace ts {

// Text from a file made fit for a message line: control bytes (a NUL, an
// escape, a carriage return, and the C1 controls U+0080 to U+009F, which some
// terminals act on) and every byte that is not part of well-formed UTF-8
// are written as \xNN instead of being copied to the terminal; whole UTF-8
// characters (a word in another script) are kept.
inline std::string printable(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  const auto escape = [&](unsigned char byte) {
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0xf];
  };
  const auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char lead = at(i);
    if (lead < 0x80) {
      if (lead < 0x20 || lead == 0x7f) {
        escape(lead);
      } else {
        out += static_cast<char>(lead);
      }
      ++i;
      continue;
    }
    // The length of the sequence and the range its second byte must lie in
    // (no overlong forms, no surrogates, nothing past U+10FFFF).
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
      length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
      length = 3;
      if (lead == 0xe0) low = 0xa0;
      if (lead == 0xed) high = 0x9f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
      length = 4;
      if (lead == 0xf0) low = 0x90;
      if (lead == 0xf4) high = 0x8f;
    }
    bool whole = length > 0 && i + length <= text.size() && at(i + 1) >= low && at(i + 1) <= high;
    for (std::size_t k = 2; whole && k < length; ++k) whole = at(i + k) >= 0x80 && at(i + k) <= 0xbf;
    if (whole && lead == 0xc2 && at(i + 1) <= 0x9f) whole = false;  // a C1 control
    if (!whole) {
      escape(lead);
      ++i;
      continue;
    }
    out.append(text.substr(i, length));
    i += length;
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
