// The strokes of every tracing room in room pixels, in writing order, as the
// room generator wrote them next to the layouts (data/tracing_paths.txt), and
// scripts that trace them as a child would.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/geometry.hpp"
#include "support/child_hands.hpp"

namespace ts::test {

using Point = Vec2;

// Room name to its strokes, in room order of the file. Fails the test on a bad file.
const std::map<std::string, std::vector<Stroke>>& tracing_paths();
// The 152 tracing rooms: numbers 1-100, capitals, small letters.
std::vector<std::string> tracing_rooms();

// A script that drags the pointer along the stroke from its start, at most
// `step` pixels a frame, pressing at the start and lifting at the end.
std::string trace_script(const Stroke& stroke, double step = 8);

// The distance from p to the nearest point of the stroke's path.
double distance_to_stroke(Point p, const Stroke& stroke);
// How far along the stroke the point of it nearest to p lies.
double position_along(Point p, const Stroke& stroke);

double distance(Point a, Point b);
// The distance from p to the nearest point of the segment a-b.
double distance_to_segment(Point p, Point a, Point b);

}  // namespace ts::test
