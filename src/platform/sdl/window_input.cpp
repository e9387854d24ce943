/*
 * Turns SDL mouse and touch events into pointer moves, presses and releases in room pixels, queued
 * until a frame takes them. Both sources share one conversion, window to output to room. The
 * geometry must therefore be current before an event is handled.
 */
#include "platform/sdl/window_input.hpp"

#include <algorithm>

#include "session/script_writer.hpp"

namespace ts {

// Sizes are held at 1 or more because room_point divides by the window's.
void WindowInput::set_geometry(int window_w, int window_h, int output_w, int output_h, Letterbox box) {
  window_w_ = std::max(window_w, 1);
  window_h_ = std::max(window_h, 1);
  output_w_ = std::max(output_w, 1);
  output_h_ = std::max(output_h, 1);
  box_ = box;
}

// With a window 800 wide and an output 1600 wide, wx = 100 becomes output pixel 200 before the
// letterbox maps it.
void WindowInput::room_point(double wx, double wy, double& rx, double& ry) const {
  // Window coordinates differ from output pixels on high-density screens.
  rx = ScriptWriter::quantise(box_.room_x(wx * output_w_ / window_w_));
  ry = ScriptWriter::quantise(box_.room_y(wy * output_h_ / window_h_));
}

void WindowInput::handle(const SDL_Event& e) {
  double rx = 0, ry = 0;
  switch (e.type) {
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      room_point(e.motion.x, e.motion.y, rx, ry);
      queue_.move(rx, ry);
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      room_point(e.button.x, e.button.y, rx, ry);
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        queue_.press(rx, ry);
      } else {
        queue_.release(rx, ry);
      }
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      // A second finger finds the id already taken and is dropped by the next check.
      if (e.type == SDL_FINGERDOWN && !finger_) finger_ = e.tfinger.fingerId;
      if (!finger_ || *finger_ != e.tfinger.fingerId) return;
      // Finger positions are 0..1 across the window.
      room_point(e.tfinger.x * window_w_, e.tfinger.y * window_h_, rx, ry);
      if (e.type == SDL_FINGERDOWN) queue_.press(rx, ry);
      if (e.type == SDL_FINGERMOTION) queue_.move(rx, ry);
      // Once the id is cleared, the next finger to go down takes over the pointer.
      if (e.type == SDL_FINGERUP) {
        queue_.release(rx, ry);
        finger_.reset();
      }
      return;
    default:
      return;
  }
}

}  // namespace ts
