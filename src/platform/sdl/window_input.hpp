// The window's mouse and touch events as pointer input in room pixels. One
// finger drives the pointer (others are ignored until it lifts); mouse events
// that SDL makes up from touches are ignored, the finger itself counts.
#pragma once

#include <optional>

#include <SDL.h>

#include "session/letterbox.hpp"
#include "platform/sdl/pointer_queue.hpp"

namespace ts {

class WindowInput {
 public:
  // The window's size in window coordinates (mouse events), its renderer's
  // output in pixels, and where the room lies on that output.
  void set_geometry(int window_w, int window_h, int output_w, int output_h, Letterbox box);
  // Queues the event when it is pointer input.
  void handle(const SDL_Event& event);
  // The next frame's pointer state.
  void next_frame(double& x, double& y, bool& held) { queue_.next_frame(x, y, held); }
  // True when no pointer input waits for a frame.
  bool empty() const { return queue_.empty(); }

 private:
  // A point in window coordinates in room pixels, in the thousandths a
  // recorded script holds.
  void room_point(double wx, double wy, double& rx, double& ry) const;

  PointerQueue queue_;
  std::optional<SDL_FingerID> finger_;
  int window_w_ = 1, window_h_ = 1, output_w_ = 1, output_h_ = 1;
  Letterbox box_;
};

}  // namespace ts
