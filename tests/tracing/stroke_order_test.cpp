// Strokes as schools teach them, read back from what the build made of the
// glyph data: for the glyphs whose form or order is easiest to get wrong,
// how many strokes, where each begins, which way it first goes, how often it
// turns back over itself without lifting, and where it ends. Then the
// tracing tool's own scripts (tools/trace_script.py) trace those rooms in
// writing order through the real world to completion.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/world.hpp"
#include "support/harness.hpp"
#include "tracing/trace_paths.hpp"

namespace ts {
namespace {

using test::Point;

// Positions as fractions of the glyph's box (0 left or top, 1 right or bottom),
// directions as screen vectors (y down).
struct StrokeShape {
  Point start;
  Point heading;   // the first 30 pixels' way
  int turn_backs;  // times the stroke reverses along itself, pen down
  Point end;
};

struct GlyphCase {
  const char* room;
  std::vector<StrokeShape> strokes;
};

constexpr Point kDown{0, 1}, kRight{1, 0}, kLeft{-1, 0}, kUpLeft{-0.5, -0.87};

const std::vector<GlyphCase> kCases = {
    // 1: a single stick from the top down, no flag.
    {"rm_numbers_01", {{{0.5, 0}, kDown, 0, {0.5, 1}}}},
    // 4, open: down and across, lift, then the stick from the top down.
    {"rm_numbers_04", {{{0, 0}, kDown, 0, {1, 0.62}}, {{0.7, 0}, kDown, 0, {0.7, 1}}}},
    // O and Q start at the top, as 0 does, and circle back (anticlockwise).
    {"rm_alphabet_caps_o", {{{0.5, 0}, kLeft, 0, {0.5, 0}}}},
    {"rm_alphabet_caps_q", {{{0.5, 0}, kLeft, 0, {0.5, 0}}, {{0.66, 0.76}, {0.76, 0.65}, 0, {1, 1}}}},
    // a d g q: circle back from 2 o'clock, push up the stick, pull down, one stroke.
    {"rm_alphabet_small_a", {{{0.9, 0.25}, kUpLeft, 1, {1, 1}}}},
    {"rm_alphabet_small_d", {{{0.9, 0.53}, kUpLeft, 1, {1, 1}}}},
    {"rm_alphabet_small_g", {{{0.9, 0.17}, kUpLeft, 1, {0.1, 0.89}}}},
    {"rm_alphabet_small_q", {{{0.9, 0.17}, kUpLeft, 1, {1, 1}}}},
    // b h m n p r: pull the stick down, push back up it, then round, one stroke.
    {"rm_alphabet_small_b", {{{0, 0}, kDown, 1, {0, 0.91}}}},
    {"rm_alphabet_small_h", {{{0, 0}, kDown, 1, {1, 1}}}},
    {"rm_alphabet_small_m", {{{0, 0}, kDown, 2, {1, 1}}}},
    {"rm_alphabet_small_n", {{{0, 0}, kDown, 1, {1, 1}}}},
    {"rm_alphabet_small_p", {{{0, 0}, kDown, 1, {0, 0.58}}}},
    {"rm_alphabet_small_r", {{{0, 0}, kDown, 1, {1, 0.14}}}},
    // u: down, round, up the right stick, down it again, one stroke.
    {"rm_alphabet_small_u", {{{0, 0}, kDown, 1, {1, 1}}}},
};

struct Box {
  double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
  // The point as fractions of the box; a box without width (a lone stick) is 0.5 across.
  Point fraction(Point p) const {
    const double w = right - left, h = bottom - top;
    return {w < 1 ? 0.5 : (p.x - left) / w, h < 1 ? 0.5 : (p.y - top) / h};
  }
};

Box box_of(const std::vector<test::Stroke>& strokes) {
  Box b;
  for (const auto& s : strokes)
    for (Point p : s) {
      b.left = std::min(b.left, p.x), b.right = std::max(b.right, p.x);
      b.top = std::min(b.top, p.y), b.bottom = std::max(b.bottom, p.y);
    }
  return b;
}

// The point at that distance along the stroke.
Point point_at(const test::Stroke& s, double distance) {
  for (size_t i = 1; i < s.size(); ++i) {
    const double d = test::distance(s[i - 1], s[i]);
    if (distance <= d && d > 0) {
      const double t = distance / d;
      return {s[i - 1].x + (s[i].x - s[i - 1].x) * t, s[i - 1].y + (s[i].y - s[i - 1].y) * t};
    }
    distance -= d;
  }
  return s.back();
}

double length_of(const test::Stroke& s) {
  double total = 0;
  for (size_t i = 1; i < s.size(); ++i) total += test::distance(s[i - 1], s[i]);
  return total;
}

Point heading(Point from, Point to) {
  const double d = std::max(1e-9, test::distance(from, to));
  return {(to.x - from.x) / d, (to.y - from.y) / d};
}

double dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }

// Turn-backs: the way 12 pixels on points the opposite way to the way 12
// pixels before (a sharp corner such as the foot of V does not count).
int turn_backs(const test::Stroke& s) {
  constexpr double kStep = 12;
  std::vector<Point> ways;
  const double length = length_of(s);
  for (double at = 0; at + kStep <= length; at += kStep) ways.push_back(heading(point_at(s, at), point_at(s, at + kStep)));
  int count = 0;
  bool reversing = false;
  for (size_t i = 2; i < ways.size(); ++i) {
    const bool now = dot(ways[i - 2], ways[i]) < -0.95;
    if (now && !reversing) ++count;
    reversing = now;
  }
  return count;
}

TEST(StrokeOrder, GlyphsAreWrittenAsSchoolsTeach) {
  constexpr double kNear = 0.1;  // of the glyph's box
  for (const GlyphCase& c : kCases) {
    SCOPED_TRACE(c.room);
    const auto& strokes = test::tracing_paths().at(c.room);
    ASSERT_EQ(strokes.size(), c.strokes.size());
    const Box box = box_of(strokes);
    for (size_t i = 0; i < strokes.size(); ++i) {
      SCOPED_TRACE("stroke " + std::to_string(i));
      const test::Stroke& s = strokes[i];
      const StrokeShape& want = c.strokes[i];
      const Point start = box.fraction(s.front()), end = box.fraction(s.back());
      EXPECT_NEAR(start.x, want.start.x, kNear);
      EXPECT_NEAR(start.y, want.start.y, kNear);
      EXPECT_NEAR(end.x, want.end.x, kNear);
      EXPECT_NEAR(end.y, want.end.y, kNear);
      const Point way = heading(s.front(), point_at(s, 30));
      EXPECT_GT(dot(way, heading({0, 0}, want.heading)), 0.85) << "first way " << way.x << "," << way.y;
      EXPECT_EQ(turn_backs(s), want.turn_backs);
    }
  }
}

TEST(StrokeOrder, NoOtherGlyphTurnsBackOnItself) {
  // Besides the letters that push back up or down a stick, only 3 (at the point in
  // its middle), 9 (closing its circle, then down its side) and B (back
  // along its middle bar) reverse with the pen down; a corner is not a
  // turn-back. The number rooms from 10 on repeat the digits.
  const std::vector<std::string> turning = {"rm_numbers_03", "rm_numbers_09", "rm_alphabet_caps_b"};
  const std::string pushed_up = "abdghmnpqru";
  for (const std::string& name : test::tracing_rooms()) {
    if (name.rfind("rm_numbers_", 0) == 0 && name > "rm_numbers_10") continue;
    if (std::find(turning.begin(), turning.end(), name) != turning.end()) continue;
    if (name.rfind("rm_alphabet_small_", 0) == 0 && pushed_up.find(name.back()) != std::string::npos) continue;
    for (const auto& s : test::tracing_paths().at(name)) EXPECT_EQ(turn_backs(s), 0) << name;
  }
}

std::string tool_script(const std::string& room) {
  const std::string command = std::string(TRACESPELL_PYTHON) + " " + TRACESPELL_SOURCE_DIR +
                              "/tools/trace_script.py --assets " + TRACESPELL_TEST_ASSETS + " --room " + room;
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0) << command;
  } else {
    ADD_FAILURE() << "cannot run " << command;
  }
  return out;
}

TEST(StrokeOrder, TheToolsTraceInWritingOrderCompletesTheRoom) {
  std::vector<std::string> rooms = {"rm_numbers_14", "rm_numbers_41", "rm_numbers_100"};
  for (const GlyphCase& c : kCases) rooms.push_back(c.room);
  for (const std::string& room : rooms) {
    SCOPED_TRACE(room);
    const std::string script = tool_script(room);
    ASSERT_FALSE(script.empty());
    test::Run run(room);
    run.script(script);
    for (int i = 0; i < 400 && run.world().global("traced") == 0; ++i) run.frames(1);
    run.frames(90);
    EXPECT_EQ(run.world().global("traced"), 1);
    EXPECT_EQ(run.world().count("obj_button"), 1);
    EXPECT_EQ(run.world().count("obj_refresh_btn"), 1);
  }
}

}  // namespace
}  // namespace ts
