// The pointer (mouse or one finger) in room coordinates, as one frame sees it.
#pragma once

namespace ts {

struct Pointer {
  double x = 0;
  double y = 0;
  bool held = false;      // the left button is down
  bool pressed = false;   // it went down in this frame
  bool released = false;  // it came up in this frame
  long presses = 0;       // presses so far in the run: names the current (or last) press
};

}  // namespace ts
