// What one tap on a button in a freshly entered room leads to, through the
// real app: the clicks, the rooms entered after it and whether the app ended.
#pragma once

#include <string>
#include <vector>

#include "support/harness.hpp"

namespace ts::test {

struct TapResult {
  std::vector<long> clicks;  // frames of snd_button
  std::vector<std::pair<long, std::string>> rooms;  // rooms entered after the start: (frame, room)
  long ended = -1;           // frame of the `end` record, or -1
};

// Starts in `room`, taps the index-th instance of `kind` (released in frame
// 2), optionally taps it again `again` frames later, then runs until frame 60.
inline TapResult tap_in_room(const std::string& room, const std::string& kind, int index = 0, int again = 0) {
  Run run(room);
  const std::string tap = "tap " + kind + " " + std::to_string(index) + "\n";
  run.script(tap);
  if (again > 0) run.frames(again - 2).script(tap);
  if (!run.world().ended()) run.frames(60 - run.world().frame());
  TapResult result;
  for (auto& r : run.records()) {
    const long frame = r["frame"].get<long>();
    if (r["type"] == "sound" && r["sound"] == "snd_button") result.clicks.push_back(frame);
    if (r["type"] == "room" && frame > 0) result.rooms.emplace_back(frame, r["room"].get<std::string>());
    if (r["type"] == "end") result.ended = frame;
  }
  return result;
}

}  // namespace ts::test
