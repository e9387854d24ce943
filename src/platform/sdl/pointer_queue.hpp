// Pointer input from the window waiting for its frame. Moves, presses and
// releases are kept in the order they came; each frame takes the moves up to
// and including one change of the button, so a tap quicker than a frame still
// gives the app a frame with the button down and one with it up.
#pragma once

#include <deque>

namespace ts {

class PointerQueue {
 public:
  void move(double x, double y) { queue_.push_back({Type::Move, x, y}); }
  void press(double x, double y) { queue_.push_back({Type::Down, x, y}); }
  void release(double x, double y) { queue_.push_back({Type::Up, x, y}); }

  // True when no input waits for a frame.
  bool empty() const { return queue_.empty(); }
  // Brings the pointer state up to what the next frame sees.
  void next_frame(double& x, double& y, bool& held) {
    while (!queue_.empty()) {
      const Event e = queue_.front();
      queue_.pop_front();
      x = e.x;
      y = e.y;
      const bool change = (e.type == Type::Down && !held) || (e.type == Type::Up && held);
      if (change) {
        held = e.type == Type::Down;
        return;
      }
    }
  }

 private:
  enum class Type { Move, Down, Up };
  struct Event {
    Type type;
    double x, y;
  };
  std::deque<Event> queue_;
};

}  // namespace ts
