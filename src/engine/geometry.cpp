#include "engine/geometry.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/sprite.hpp"

namespace ts {

namespace {
constexpr double kDegToRad = std::numbers::pi / 180.0;
}

double point_distance(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

double lengthdir_x(double length, double direction) { return length * std::cos(direction * kDegToRad); }
double lengthdir_y(double length, double direction) { return -length * std::sin(direction * kDegToRad); }

bool point_in_rectangle(double px, double py, double left, double top, double right, double bottom) {
  return px >= left && px <= right && py >= top && py <= bottom;
}

std::vector<Vec2> stroke_samples(Vec2 from, Vec2 to, const Box& clip) {
  const auto inside = [&](Vec2 p) { return point_in_rectangle(p.x, p.y, clip.left, clip.top, clip.right, clip.bottom); };
  std::vector<Vec2> samples;
  const double d = point_distance(from.x, from.y, to.x, to.y);
  if (d == 0 || !std::isfinite(d)) {
    if (inside(to)) samples.push_back(to);
    return samples;
  }
  const double ux = (to.x - from.x) / d;
  const double uy = (to.y - from.y) / d;
  // The distances from `from` at which the line is inside the box (Liang and
  // Barsky), widened by two samples against rounding; each sample found is
  // tested against the box itself.
  double lo = 0, hi = d;
  const auto bound = [&](double p0, double u, double low, double high) {
    if (u == 0) {
      if (p0 < low || p0 > high) hi = -1;
      return;
    }
    double a = (low - p0) / u, b = (high - p0) / u;
    if (a > b) std::swap(a, b);
    lo = std::max(lo, a);
    hi = std::min(hi, b);
  };
  bound(from.x, ux, clip.left, clip.right);
  bound(from.y, uy, clip.top, clip.bottom);
  if (!(hi >= lo)) return samples;
  lo = std::max(0.0, lo - 2);
  hi = std::min(d, hi + 2);
  // The walk's distances are d - k for whole k, the same numbers as f + j
  // with f the fraction of d and j whole: both are exact below 2^53.
  const double whole = std::floor(d);
  const double f = d - whole;
  // Counted in whole steps: at lengths beyond 2^53 a step of 1 is lost in
  // rounding, and the count still ends.
  const double top = std::floor(hi - f);
  const double span = point_distance(clip.left, clip.top, clip.right, clip.bottom) + 4;
  const double steps = std::min(top - std::ceil(lo - f), span);
  samples.reserve(static_cast<std::size_t>(std::max(0.0, steps)) + 1);
  for (long i = 0; i <= steps; ++i) {
    const double t = f + (top - static_cast<double>(i));
    if (t > d || t < 0) continue;
    const Vec2 p = t == d ? to : Vec2{from.x + ux * t, from.y + uy * t};  // the pointer itself, free of rounding
    if (inside(p)) samples.push_back(p);
  }
  return samples;
}

}  // namespace ts
