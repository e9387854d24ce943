// Small geometry helpers shared by the app: distances, directions, vectors and
// the one-pixel sampling of a stroke segment. Directions are degrees,
// counterclockwise, 0 pointing right and 90 straight up (room y grows down).
#pragma once

#include <vector>

namespace ts {

struct Vec2 {
  double x = 0;
  double y = 0;
  bool operator==(const Vec2&) const = default;
};

double point_distance(double x1, double y1, double x2, double y2);
double point_direction(double x1, double y1, double x2, double y2);
double lengthdir_x(double length, double direction);
double lengthdir_y(double length, double direction);
// Edges included on all four sides.
bool point_in_rectangle(double px, double py, double left, double top, double right, double bottom);

// The samples of the stroke segment from `from` (previous pointer position) to
// `to` (current one): the points at distance d, d - 1, d - 2, ... from `from`
// toward `to` while the distance is not negative, d being the segment's length.
// The first sample is `to`; there are floor(d) + 1 of them.
std::vector<Vec2> stroke_samples(Vec2 from, Vec2 to);

}  // namespace ts
