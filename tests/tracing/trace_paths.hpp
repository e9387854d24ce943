// The strokes of every tracing room in room pixels, in writing order, as the
// room generator wrote them next to the layouts (data/tracing_paths.txt), and
// scripts that trace them as a child would.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace ts::test {

struct Point {
  double x = 0;
  double y = 0;
};
using Stroke = std::vector<Point>;  // a dot is a stroke of one point

// Room name to its strokes, in room order of the file. Fails the test on a bad file.
const std::map<std::string, std::vector<Stroke>>& tracing_paths();
// The 152 tracing rooms: numbers 1-100, capitals, small letters.
std::vector<std::string> tracing_rooms();

// A script that drags the pointer along the stroke from its start, at most
// `step` pixels a frame, pressing at the start and lifting at the end.
std::string trace_script(const Stroke& stroke, double step = 8);

double distance(Point a, Point b);
// The distance from p to the nearest point of the segment a-b.
double distance_to_segment(Point p, Point a, Point b);

}  // namespace ts::test
