// The wind-down that ends a session gently: once the parents' wind_down
// minutes of play have passed (counted in frames from the start, so a
// headless run is exact), the child finishes what they are at and the
// session closes with a calm picture and a spoken goodbye.
//
// - In an item's room, the item is finished when its activity says so
//   (World::finish_item: a trace's celebration has played, a word has been
//   said); kAfterItemFrames later the goodbye room follows, so the praise or
//   the word is heard whole. Any other room (a menu) closes at once.
// - Every change of room asked for while it is due goes to the goodbye room
//   instead (a child who leaves an item unfinished, or taps on in a menu),
//   except into the parents' corner, which is the adult's.
// - The goodbye room ends the app itself once the goodbye is said.
#pragma once

#include <string_view>

#include "engine/settings.hpp"

namespace ts {

inline constexpr std::string_view kGoodbyeRoom = "rm_goodbye";
inline constexpr std::string_view kParentsRoom = "rm_parents";
// From the item's end to the goodbye room: two seconds at 60 frames a second.
inline constexpr long kAfterItemFrames = 120;

// Whether the wind-down is due at `frame` (frames run since the start) in a
// room of `room_speed` frames a second.
inline bool wind_down_due(const Settings& settings, long frame, int room_speed) {
  return settings.wind_down_minutes > 0 && frame >= static_cast<long>(settings.wind_down_minutes) * 60 * room_speed;
}

}  // namespace ts
