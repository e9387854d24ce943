// obj_hint: the guide that shows a stuck child where to go. While checkpoints
// are left and the finger has been up for three seconds, a glowing ball
// travels the next untraced part of a stroke, from where the child should
// take it up, in its writing direction, along the room's stroke paths; it
// goes as soon as the child touches the canvas and comes back after the next
// pause. It is no checkpoint: nothing counts it and it changes no other
// instance. Its box covers the checkpoints it passes over.
//
// Where the child writes (no checkpoints), it shows a stroke when asked: the
// one a writing missed or got wrong, from that stroke's start, now and again
// after each pause, until the writing is judged again.
#pragma once

#include <vector>

#include "engine/geometry.hpp"
#include "engine/instance.hpp"
#include "engine/named.hpp"
#include "tracing/kinds.hpp"
#include "tracing/stroke_paths.hpp"

namespace ts::tracing {

inline constexpr double kHintDepth = -9;     // over the stars and the paint, under the sparks
inline constexpr double kHintPause = 3;      // seconds of finger up before it shows
inline constexpr double kHintSpeed = 6;      // pixels a frame along the stroke
inline constexpr int kHintLinger = 40;       // frames it waits at the end before it starts again
inline constexpr double kHintLeadIn = 60;    // pixels before the first checkpoint left that it starts
inline constexpr double kHintOnPath = 4;     // a checkpoint this near a path point lies on the stroke

class Hint final : public Instance {
 public:
  explicit Hint(const StrokePaths* paths) : paths_(paths) {}
  void on_create() override;
  void on_step() override;
  void on_draw() override;

  // Travels the room's stroke `index` (in writing order) from its start, now
  // and after each later pause; -1 goes back to what is left to trace.
  void show_stroke(int index);
  // Travels what is left to trace now, without waiting for a pause.
  void show_now() { show(); }

  // The part of a stroke it travels now (empty while hidden), and how far along it is.
  const std::vector<Vec2>& part() const { return part_; }
  double travelled() const { return at_; }

 private:
  void show();
  void hide();
  void place();
  std::vector<Vec2> checkpoints_left() const;
  std::vector<Vec2> next_part() const;

  const StrokePaths* paths_;
  std::vector<StrokePath> strokes_;  // the room's, where its instances stand
  int idle_ = 0;  // frames since the finger came up
  int stroke_ = -1;  // the stroke asked for, or -1
  std::vector<Vec2> part_;
  std::vector<double> along_;  // distance along part_ at each of its points
  double at_ = 0;
  NamedKind dot_{kDot};
};

}  // namespace ts::tracing
