/*
 * Supplies tracing tests with strokes and the geometry to use them. The stroke file is parsed on
 * the first request into a map that later calls share; a test takes a stroke from it, may make a
 * shifted, drifting or reversed copy, and turns the result into a pointer script. Other functions
 * measure where points lie relative to a stroke. Apart from that map nothing is kept between
 * calls, and a stroke to be shifted or scripted needs at least one point.
 */
#include "tracing/trace_paths.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <random>
#include <sstream>

namespace ts::test {

const std::map<std::string, std::vector<Stroke>>& tracing_paths() {
  static const auto paths = [] {
    std::map<std::string, std::vector<Stroke>> out;
    const std::string file = std::string(TRACESPELL_TEST_ASSETS) + "/data/tracing_paths.txt";
    std::ifstream in(file);
    EXPECT_TRUE(in) << file << " is missing";
    std::string line, room;
    for (int n = 1; std::getline(in, line); ++n) {
      if (line.empty() || line[0] == '#') continue;
      std::istringstream words(line);
      std::string head;
      words >> head;
      if (head == "room") {
        words >> room;
        out[room];
      } else if (head == "stroke" && !room.empty()) {
        Stroke stroke;
        for (std::string xy; words >> xy;) {
          Point p;
          if (std::sscanf(xy.c_str(), "%lf,%lf", &p.x, &p.y) != 2) {
            ADD_FAILURE() << file << ":" << n << ": " << xy;
          }
          stroke.push_back(p);
        }
        out[room].push_back(stroke);
      } else {
        ADD_FAILURE() << file << ":" << n << ": unexpected line";
      }
    }
    return out;
  }();
  return paths;
}

std::vector<std::string> tracing_rooms() {
  std::vector<std::string> out;
  char name[32];
  for (int n = 1; n <= 100; ++n) {
    std::snprintf(name, sizeof name, "rm_numbers_%02d", n);
    out.push_back(name);
  }
  for (const char* section : {"caps", "small"})
    for (char c = 'a'; c <= 'z'; ++c) out.push_back(std::string("rm_alphabet_") + section + "_" + c);
  return out;
}

double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

double distance_to_segment(Point p, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
  // Example: p (5,3) against (0,0)-(10,0) gives 50 / 100 = 0.5, hence the point (5,0) and distance
  // 3; p (14,3) gives 1.4, clamped to the end b. A segment of no length uses a.
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return distance(p, {a.x + t * dx, a.y + t * dy});
}

namespace {

// Points to the left of travel on a screen with y down: going right, (1,0), yields (0,-1), which
// is up. Coinciding points have no direction and get (1,0) instead of a division by zero.
Point unit_normal(Point a, Point b) {
  const double d = distance(a, b);
  return d > 0 ? Point{(b.y - a.y) / d, -(b.x - a.x) / d} : Point{1, 0};
}

}  // namespace

Stroke offset_stroke(const Stroke& stroke, double h) {
  if (stroke.size() == 1) return {{stroke[0].x + h, stroke[0].y}};
  struct Candidate {
    Point p;
    size_t from;
  };
  std::vector<Candidate> out;
  for (size_t i = 0; i < stroke.size(); ++i) {
    const Point n_in = i > 0 ? unit_normal(stroke[i - 1], stroke[i]) : unit_normal(stroke[0], stroke[1]);
    const Point n_out = i + 1 < stroke.size() ? unit_normal(stroke[i], stroke[i + 1]) : n_in;
    const double a0 = std::atan2(n_in.y, n_in.x);
    double turn = std::atan2(n_out.y, n_out.x) - a0;
    // Takes the short way round: from 170 to -170 degrees the difference of -340 becomes 20.
    // Without it the fan of points below would sweep round the wrong side of the vertex.
    turn = std::remainder(turn, 2 * std::numbers::pi);
    const int steps = std::max(1, static_cast<int>(std::abs(turn) / 0.3));
    for (int k = 0; k <= steps; ++k) {
      const double a = a0 + turn * k / steps;
      out.push_back({{stroke[i].x + h * std::cos(a), stroke[i].y + h * std::sin(a)}, i});
    }
  }
  // A point that comes nearer than h to the path near its own vertex lies
  // inside a corner: the finger cuts across there.
  const long window = static_cast<long>(std::ceil(3 * std::abs(h) / 4)) + 2;
  Stroke kept;
  for (const Candidate& c : out) {
    double nearest = 1e9;
    const long from = static_cast<long>(c.from);
    // For h = 20 this looks at up to 17 vertices either side (15 + 2), so a pass over the same
    // place much farther along the stroke removes nothing here.
    for (long j = std::max(0L, from - window); j <= std::min<long>(static_cast<long>(stroke.size()) - 1, from + window); ++j)
      nearest = std::min(nearest, distance(c.p, stroke[static_cast<size_t>(j)]));
    // The candidate's own vertex is |h| away, so half a pixel of slack keeps rounding and gentle
    // curves from dropping it.
    if (nearest >= std::abs(h) - 0.5) kept.push_back(c.p);
  }
  return kept.empty() ? Stroke{stroke[0]} : kept;
}

Stroke drifting_stroke(const Stroke& stroke, double sd, double correlation, unsigned seed) {
  // A sum of cosines with random frequencies and phases: a smooth random
  // curve whose correlation falls off as exp(-d^2 / (2 correlation^2)).
  std::mt19937 random(seed);
  std::normal_distribution<double> frequency(0, 1 / correlation);
  std::uniform_real_distribution<double> phase(0, 2 * std::numbers::pi);
  constexpr int kWaves = 64;
  std::vector<std::pair<double, double>> waves;
  for (int i = 0; i < kWaves; ++i) waves.emplace_back(frequency(random), phase(random));
  const auto offset = [&](double s) {
    double sum = 0;
    for (auto [w, f] : waves) sum += std::cos(w * s + f);
    // Each cosine has a mean square of 1/2, so 64 of them sum to a variance of 32; the factor
    // sqrt(2/64) brings that to 1 before sd scales it.
    return sd * std::sqrt(2.0 / kWaves) * sum;
  };
  if (stroke.size() == 1) return {{stroke[0].x + offset(0), stroke[0].y}};
  Stroke out;
  double along = 0;
  for (size_t i = 0; i < stroke.size(); ++i) {
    if (i > 0) along += distance(stroke[i - 1], stroke[i]);
    // The direction runs from the vertex before to the one after, so a bend shares the normal of
    // both sides; at either end the single neighbouring segment is used.
    const Point a = stroke[i > 0 ? i - 1 : 0], b = stroke[i + 1 < stroke.size() ? i + 1 : i];
    const Point n = unit_normal(a, b);
    const double o = offset(along);
    out.push_back({stroke[i].x + o * n.x, stroke[i].y + o * n.y});
  }
  return out;
}

Stroke reversed(Stroke stroke) {
  std::reverse(stroke.begin(), stroke.end());
  return stroke;
}

double distance_to_stroke(Point p, const Stroke& stroke) {
  if (stroke.size() == 1) return distance(p, stroke[0]);
  double best = 1e9;
  for (size_t i = 1; i < stroke.size(); ++i) best = std::min(best, distance_to_segment(p, stroke[i - 1], stroke[i]));
  return best;
}

double position_along(Point p, const Stroke& stroke) {
  double along = 0, best = 1e9, at = 0;
  for (size_t i = 1; i < stroke.size(); ++i) {
    const double d = distance_to_segment(p, stroke[i - 1], stroke[i]);
    // The margin makes a tie go to the earlier segment, so where a stroke runs back over itself
    // the first pass wins despite rounding.
    if (d < best - 1e-9) {
      best = d;
      at = along + std::min(distance(stroke[i - 1], p), distance(stroke[i - 1], stroke[i]));
    }
    along += distance(stroke[i - 1], stroke[i]);
  }
  return at;
}

std::string trace_script(const Stroke& stroke, double step) {
  std::ostringstream s;
  Point at = stroke.front();
  s << "pointer " << at.x << " " << at.y << "\ndown\nframes 1\n";
  for (size_t i = 1; i < stroke.size(); ++i) {
    // With step 8 and vertices at x = 0, 3, 6, 12, the 3 is skipped because 6 is still within a
    // step, 6 is emitted because 12 is not, and 12 because it is last.
    const Point to = stroke[i];
    // Emit the next point when it is a step away, or when the path ends.
    if (distance(at, to) + 1e-9 < step && i + 1 < stroke.size() && distance(at, stroke[i + 1]) <= step) continue;
    const int n = std::max(1, static_cast<int>(std::ceil(distance(at, to) / step)));
    for (int k = 1; k <= n; ++k)
      s << "pointer " << at.x + (to.x - at.x) * k / n << " " << at.y + (to.y - at.y) * k / n << "\nframes 1\n";
    at = to;
  }
  s << "up\nframes 1\n";
  return s.str();
}

}  // namespace ts::test
