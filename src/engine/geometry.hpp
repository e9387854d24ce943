// Small geometry helpers shared by the app: distances, directions, vectors and
// the one-pixel sampling of a stroke segment. Directions are degrees,
// counterclockwise, 0 pointing right and 90 straight up (room y grows down).
#pragma once

#include <vector>

namespace ts {

struct Box;

struct Vec2 {
  double x = 0;
  double y = 0;
  bool operator==(const Vec2&) const = default;
};

double point_distance(double x1, double y1, double x2, double y2);
double lengthdir_x(double length, double direction);
double lengthdir_y(double length, double direction);
// Edges included on all four sides.
bool point_in_rectangle(double px, double py, double left, double top, double right, double bottom);

// The samples of the stroke segment from `from` (previous pointer position) to
// `to` (current one) that lie in `clip` (edges included). The segment's
// samples are the points at distance d, d - 1, d - 2, ... from `from` toward
// `to` while the distance is not negative, d being the segment's length; the
// first is `to` itself. Only the part of the segment inside `clip` is walked,
// so a pointer that jumps far outside the room costs no more than one that
// crosses it, and the samples inside are the very values the whole walk gives.
std::vector<Vec2> stroke_samples(Vec2 from, Vec2 to, const Box& clip);

}  // namespace ts
