// The 152 tracing rooms as the build generated them from the glyph strokes:
// what each room holds, where its glyph and checkpoints lie, whether the dots
// cover every stroke and the star chains follow their strokes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "engine/world.hpp"
#include "support/harness.hpp"
#include "tracing/trace_paths.hpp"

namespace ts {
namespace {

using test::Point;

const std::set<std::string> kCheckpointKinds = {
    "obj_dot",         "obj_star",          "obj_star_02_dummy", "obj_star_03_dummy", "obj_star_04_dummy",
    "obj_star_side_1", "obj_star_side_02_dummy", "obj_star_side_03_dummy", "obj_star_side_04_dummy",
    "obj_third_star",  "obj_third_star_02_dummy", "obj_third_star_03_dummy", "obj_third_star_04_dummy"};
const std::vector<std::vector<std::string>> kChains = {
    {"obj_star", "obj_star_02_dummy", "obj_star_03_dummy", "obj_star_04_dummy"},
    {"obj_star_side_1", "obj_star_side_02_dummy", "obj_star_side_03_dummy", "obj_star_side_04_dummy"},
    {"obj_third_star", "obj_third_star_02_dummy", "obj_third_star_03_dummy", "obj_third_star_04_dummy"}};

constexpr double kCanvasRight = 1920 - 192;
constexpr double kDotRadius = 64;  // the hit area of a dot

std::string narrator_of(const std::string& room) {
  if (room.rfind("rm_numbers_", 0) == 0) return "obj_numbers_audio";
  if (room.rfind("rm_alphabet_caps_", 0) == 0) return "obj_alphabet_caps_audio";
  return "obj_alphabet_small_audio";
}

const Room& room_named(const std::string& name) {
  const RoomCatalogue& rooms = test::app().rooms;
  return rooms.at(rooms.find(name));
}

std::vector<Point> placed(const Room& room, const std::string& kind) {
  std::vector<Point> out;
  for (const Placement& p : room.layout)
    if (p.kind == kind) out.push_back({p.x, p.y});
  return out;
}

TEST(TracingRooms, EveryRoomHasStrokesAndItsPieces) {
  const auto& paths = test::tracing_paths();
  for (const std::string& name : test::tracing_rooms()) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(paths.count(name));
    EXPECT_FALSE(paths.at(name).empty());
    const Room& room = room_named(name);
    std::map<std::string, int> count;
    std::string zero_sprite;
    for (const Placement& p : room.layout) {
      ++count[p.kind];
      if (p.kind == "obj_zero") zero_sprite = p.sprite.value_or("");
    }
    for (const std::string kind : {"obj_tracer", "obj_particles", "obj_zero"}) EXPECT_EQ(count[kind], 1) << kind;
    EXPECT_EQ(count[narrator_of(name)], 1);
    EXPECT_EQ(count["obj_numbers_audio"] + count["obj_alphabet_caps_audio"] + count["obj_alphabet_small_audio"], 1);
    EXPECT_EQ(zero_sprite.rfind("spr_glyph_", 0), 0u) << zero_sprite;
    EXPECT_GT(count["obj_dot"], 0);
    // Each chain: one first star at most, its placeholders only after it, each at most once.
    const size_t chains = std::min<size_t>(paths.at(name).size(), kChains.size());
    for (size_t c = 0; c < kChains.size(); ++c) {
      EXPECT_EQ(count[kChains[c][0]], c < chains ? 1 : 0) << kChains[c][0];
      for (size_t k = 1; k < 4; ++k) EXPECT_LE(count[kChains[c][k]], count[kChains[c][k - 1]]) << kChains[c][k];
    }
  }
}

TEST(TracingRooms, GlyphAndCheckpointsStayInTheirPlaces) {
  // Next (1600, 992) and Refresh (1408, 992) come up where nothing may be
  // left to trace; the home button stands at (130, 130).
  const std::vector<Point> buttons = {{1600, 992}, {1408, 992}, {130, 130}};
  for (const std::string& name : test::tracing_rooms()) {
    SCOPED_TRACE(name);
    test::Run run(name);
    Instance* zero = run.world().find("obj_zero", 0);
    ASSERT_TRUE(zero && zero->sprite);
    EXPECT_GE(zero->x, 200);
    EXPECT_LE(zero->x + zero->sprite->width, kCanvasRight - 40);
    EXPECT_GE(zero->y, 0);
    EXPECT_LE(zero->y + zero->sprite->height, 900);
    for (const Placement& p : room_named(name).layout) {
      if (!kCheckpointKinds.count(p.kind)) continue;
      EXPECT_LT(p.x + kDotRadius, kCanvasRight) << p.kind << " at " << p.x << "," << p.y;
      for (Point b : buttons)
        EXPECT_GT(test::distance({p.x, p.y}, b), 80 + kDotRadius) << p.kind << " at " << p.x << "," << p.y;
    }
  }
}

TEST(TracingRooms, DotsCoverEveryStroke) {
  for (const std::string& name : test::tracing_rooms()) {
    SCOPED_TRACE(name);
    const std::vector<Point> dots = placed(room_named(name), "obj_dot");
    const auto& strokes = test::tracing_paths().at(name);
    for (size_t s = 0; s < strokes.size(); ++s) {
      // Every point of the path is near a dot, so no stretch of it can be
      // left out: the farthest are the corners of sharp turns, where no dot
      // is placed because a finger on the road may cut across them.
      double worst = 0;
      for (Point p : strokes[s]) {
        double nearest = 1e9;
        for (Point d : dots) nearest = std::min(nearest, test::distance(p, d));
        worst = std::max(worst, nearest);
      }
      EXPECT_LE(worst, 1.5 * kDotRadius) << "stroke " << s;
    }
    // And every dot lies on a stroke.
    for (Point d : dots) {
      double nearest = 1e9;
      for (const auto& s : strokes) nearest = std::min(nearest, test::distance_to_stroke(d, s));
      EXPECT_LT(nearest, 1.0) << "dot at " << d.x << "," << d.y;
    }
  }
}

TEST(TracingRooms, StarChainsRunAlongTheirStrokesInWritingDirection) {
  for (const std::string& name : test::tracing_rooms()) {
    SCOPED_TRACE(name);
    const Room& room = room_named(name);
    const auto& strokes = test::tracing_paths().at(name);
    for (const auto& chain : kChains) {
      std::vector<Point> stars;
      for (const std::string& kind : chain)
        for (Point p : placed(room, kind)) stars.push_back(p);
      if (stars.empty()) continue;
      // All stars of a chain lie on one stroke, in the order of travel along
      // it: each at a point of the path that comes after the star before it
      // (a stroke that runs back over a stick passes some places twice).
      bool found = false;
      for (const auto& s : strokes) {
        size_t from = 0, on = 0;
        for (Point star : stars) {
          while (from < s.size() && test::distance(star, s[from]) > 4) ++from;
          if (from == s.size()) break;
          ++on;
        }
        if (on == stars.size()) found = true;
      }
      EXPECT_TRUE(found) << chain[0];
    }
  }
}

}  // namespace
}  // namespace ts
