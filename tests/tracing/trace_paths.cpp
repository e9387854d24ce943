/*
 * Reads the stroke file into a map of polylines, and turns those polylines into distances and
 * pointer scripts for the tracing tests. Tests look up a room's strokes by name and pass each to
 * the script builder, whose text a test run plays frame by frame. The parsed map is the one piece
 * of shared state, built on first use and read-only afterwards.
 */
#include "tracing/trace_paths.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace ts::test {

const std::map<std::string, std::vector<Stroke>>& tracing_paths() {
  // Parsed once per process, so a bad file is reported in whichever test asks first; later callers
  // get the same map with no new failure.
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
        // Creates the entry even before a stroke follows, so a lookup of a room without strokes
        // finds an empty list.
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
    // Pads to at least two digits: 1 gives rm_numbers_01, 100 gives rm_numbers_100. The room
    // groups slice this list by index, so its order matters.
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
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return distance(p, {a.x + t * dx, a.y + t * dy});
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
    // The margin keeps the earlier segment on a tie, so where a stroke runs back over itself the
    // first pass counts.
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
    // With step 8 and points at 0, 3, 6 and 12 along a line, 3 is skipped, as 6 is still in reach,
    // but 6 is emitted because 12 is not.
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
