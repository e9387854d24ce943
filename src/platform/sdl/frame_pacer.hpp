// Frames due by the clock at the room speed. After a stall (a slow frame, a
// busy machine) at most `max_catch_up` frames are run at once and the rest of
// the time is let go, so the app never races to make up for it.
#pragma once

#include <algorithm>

namespace ts {

class FramePacer {
 public:
  explicit FramePacer(int max_catch_up = 4) : max_catch_up_(max_catch_up) {}

  // Adds the time gone by; returns how many frames to run now. `quiet`
  // frames, slept through on purpose (nothing in them is seen or heard),
  // are owed in full besides the catch-up.
  int advance(double seconds, int speed, long quiet = 0) {
    const double period = 1.0 / std::max(1, speed);
    owed_ = std::min(owed_ + std::max(0.0, seconds), (max_catch_up_ + static_cast<double>(quiet)) * period);
    int frames = 0;
    while (owed_ >= period) {
      owed_ -= period;
      ++frames;
    }
    return frames;
  }
  // Seconds until the next frame is due.
  double until_next(int speed) const { return std::max(0.0, 1.0 / std::max(1, speed) - owed_); }
  // Time spent paused is not owed.
  void reset() { owed_ = 0; }

 private:
  int max_catch_up_;
  double owed_ = 0;
};

}  // namespace ts
