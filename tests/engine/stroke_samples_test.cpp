// The stroke segment's samples, clipped to a box: inside the box they are
// exactly the samples of the whole one-pixel walk, in its order, and a jump
// far beyond the box costs no more than the box is wide.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/geometry.hpp"
#include "engine/sprite.hpp"

namespace ts {
namespace {

const Box kRoom{-50, -50, 1970, 1130};

bool in(const Box& b, Vec2 p) { return p.x >= b.left && p.x <= b.right && p.y >= b.top && p.y <= b.bottom; }

// The walk as it is defined: the points at distance d, d - 1, ... from
// `from`, the first being `to` itself; those in the box kept.
std::vector<Vec2> walked(Vec2 from, Vec2 to, const Box& box) {
  const double d = std::hypot(to.x - from.x, to.y - from.y);
  std::vector<Vec2> out;
  if (d == 0) {
    if (in(box, to)) out.push_back(to);
    return out;
  }
  const double ux = (to.x - from.x) / d, uy = (to.y - from.y) / d;
  for (double t = d; t >= 0; t -= 1.0) {
    const Vec2 p = t == d ? to : Vec2{from.x + ux * t, from.y + uy * t};
    if (in(box, p)) out.push_back(p);
  }
  return out;
}

struct Segment {
  const char* name;
  Vec2 from, to;
};

TEST(StrokeSamples, InsideTheBoxTheyAreTheWholeWalksOwn) {
  const Segment cases[] = {
      {"still", {500, 500}, {500, 500}},
      {"short", {500, 500}, {503.25, 501.5}},
      {"across the room", {0, 0}, {1920, 1080}},
      {"fraction of a pixel", {10.5, 10.25}, {10.75, 10.25}},
      {"in from far left", {-100000.3, 700.7}, {800.1, 300.9}},
      {"out to far right", {800.1, 300.9}, {1e7, 0}},
      {"through from outside to outside", {-5000, -2000}, {7000.5, 4000.25}},
      {"along the top edge", {-3000, -50}, {3000, -50}},
      {"vertical far jump", {960, -1e6}, {960, 540}},
      {"outside the whole way", {-5000, -5000}, {-5000, 8000}},
      {"ends outside, starts inside at a corner", {1970, 1130}, {90000, 1130}},
  };
  for (const Segment& c : cases) {
    const auto got = stroke_samples(c.from, c.to, kRoom);
    const auto want = walked(c.from, c.to, kRoom);
    ASSERT_EQ(got.size(), want.size()) << c.name;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].x, want[i].x) << c.name << " sample " << i;  // the very same numbers, not near ones
      EXPECT_EQ(got[i].y, want[i].y) << c.name << " sample " << i;
    }
  }
}

TEST(StrokeSamples, AJumpBeyondAnyLengthStaysWithinTheBox) {
  const Box box{0, 0, 100, 100};
  for (const Vec2 far : {Vec2{1e300, 0}, Vec2{-1e300, 1e300}, Vec2{1e308, 1e308}, Vec2{-1e308, 50}}) {
    for (const auto& got : {stroke_samples({50, 50}, far, box), stroke_samples(far, {50, 50}, box)}) {
      EXPECT_LE(got.size(), 200u);
      for (const Vec2& p : got) EXPECT_TRUE(in(box, p)) << p.x << " " << p.y;
    }
  }
}

}  // namespace
}  // namespace ts
