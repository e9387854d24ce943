// How deeply a JSON text nests, found before it is parsed: texts from outside
// (a script's ad events, a file on the device) nested beyond any the app
// writes are refused, so that no text can make the parser or the values it
// builds run out of stack.
#pragma once

#include <algorithm>
#include <string_view>

namespace ts {

// The deepest nesting of arrays and objects in a JSON text, strings skipped.
inline int json_nesting(std::string_view json) {
  int depth = 0, deepest = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < json.size(); ++i) {
    const char ch = json[i];
    if (in_string) {
      if (ch == '\\') ++i;
      else if (ch == '"') in_string = false;
    } else if (ch == '"') {
      in_string = true;
    } else if (ch == '[' || ch == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (ch == ']' || ch == '}') {
      --depth;
    }
  }
  return deepest;
}

}  // namespace ts
