#include "engine/geometry.hpp"

#include <cmath>
#include <numbers>

namespace ts {

namespace {
constexpr double kDegToRad = std::numbers::pi / 180.0;
}

double point_distance(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

double point_direction(double x1, double y1, double x2, double y2) {
  double deg = std::atan2(-(y2 - y1), x2 - x1) / kDegToRad;
  return deg < 0 ? deg + 360.0 : deg;
}

double lengthdir_x(double length, double direction) { return length * std::cos(direction * kDegToRad); }
double lengthdir_y(double length, double direction) { return -length * std::sin(direction * kDegToRad); }

bool point_in_rectangle(double px, double py, double left, double top, double right, double bottom) {
  return px >= left && px <= right && py >= top && py <= bottom;
}

std::vector<Vec2> stroke_samples(Vec2 from, Vec2 to) {
  const double d = point_distance(from.x, from.y, to.x, to.y);
  std::vector<Vec2> samples;
  samples.reserve(static_cast<size_t>(d) + 1);
  if (d == 0) {
    samples.push_back(to);
    return samples;
  }
  const double ux = (to.x - from.x) / d;
  const double uy = (to.y - from.y) / d;
  for (double t = d; t >= 0; t -= 1.0) {
    if (t == d) {
      samples.push_back(to);  // exactly the pointer, free of rounding
    } else {
      samples.push_back({from.x + ux * t, from.y + uy * t});
    }
  }
  return samples;
}

}  // namespace ts
