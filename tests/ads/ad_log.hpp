// Reading the ad service's side of a headless run: the `ad` calls in order,
// and the debug lines.
#pragma once

#include <string>
#include <vector>

#include "support/harness.hpp"

namespace ts::test {

// The names of the ad calls, in order.
inline std::vector<std::string> ad_calls(const Run& run) {
  std::vector<std::string> out;
  for (auto& r : run.records("ad")) out.push_back(r["call"].get<std::string>());
  return out;
}

inline std::vector<std::string> debug_lines(const Run& run) {
  std::vector<std::string> out;
  for (auto& r : run.records("debug")) out.push_back(r["text"].get<std::string>());
  return out;
}

}  // namespace ts::test
