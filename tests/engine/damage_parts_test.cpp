// The parts of a frame drawn again: they hold every change, never overlap,
// never cut a drawing that must stay whole, are at most twelve, and finding
// them costs work that grows as n log n in the number of changed pieces
// (joining the closest pair again and again grew with the cube of it: a
// celebration's confetti took seconds a frame).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/damage_parts.hpp"

namespace ts {
namespace {

constexpr int kW = 1920, kH = 1080;

struct Lcg {
  std::uint32_t s;
  int next(int n) { return static_cast<int>(((s = s * 1664525u + 1013904223u) >> 8) % static_cast<unsigned>(n)); }
};

// n pieces of confetti size anywhere in the room (some past its edges).
std::vector<PixelRect> scattered(int n, std::uint32_t seed, int size = 24) {
  Lcg r{seed};
  std::vector<PixelRect> rects;
  for (int i = 0; i < n; ++i) {
    const int w = 4 + r.next(size), h = 4 + r.next(size);
    rects.push_back({r.next(kW + 40) - 20, r.next(kH + 40) - 20, w, h});
  }
  return rects;
}

// n pieces in a few bursts, as stars hit along a drag give off sparks.
std::vector<PixelRect> clustered(int n, std::uint32_t seed, int size, int bursts) {
  Lcg r{seed};
  std::vector<PixelRect> centres, rects;
  for (int i = 0; i < bursts; ++i) centres.push_back({r.next(kW - 200), r.next(kH - 150), 0, 0});
  for (int i = 0; i < n; ++i) {
    const PixelRect& c = centres[static_cast<std::size_t>(i % bursts)];
    rects.push_back({c.x + r.next(200), c.y + r.next(150), 4 + r.next(size), 4 + r.next(size)});
  }
  return rects;
}

bool overlap(const PixelRect& a, const PixelRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
bool contains(const PixelRect& o, const PixelRect& i) {
  return i.x >= o.x && i.y >= o.y && i.x + i.w <= o.x + o.w && i.y + i.h <= o.y + o.h;
}

// Every room pixel of a changed rectangle lies in a part.
void expect_covered(const std::vector<PixelRect>& changed, const std::vector<PixelRect>& parts) {
  std::vector<std::uint8_t> in(static_cast<std::size_t>(kW) * kH, 0);
  for (const PixelRect& p : parts)
    for (int y = std::max(0, p.y); y < std::min(kH, p.y + p.h); ++y)
      for (int x = std::max(0, p.x); x < std::min(kW, p.x + p.w); ++x) in[static_cast<std::size_t>(y) * kW + x] = 1;
  for (const PixelRect& c : changed)
    for (int y = std::max(0, c.y); y < std::min(kH, c.y + c.h); ++y)
      for (int x = std::max(0, c.x); x < std::min(kW, c.x + c.w); ++x)
        ASSERT_TRUE(in[static_cast<std::size_t>(y) * kW + x]) << "changed pixel " << x << "," << y << " left out";
}

TEST(DamageParts, PartsHoldEveryChangeApartAndUncut) {
  struct Case {
    const char* what;
    int pieces;
    int size;
    int uncut;
  };
  const Case cases[] = {
      {"one brush stamp", 1, 100, 0},
      {"a few apart", 5, 60, 0},
      {"just too many to join exactly", 25, 30, 0},
      {"a star burst with turned stars", 20, 20, 10},
      {"many small pieces", 300, 10, 40},
      {"large scattered sprites", 40, 200, 20},
  };
  for (const Case& c : cases) {
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
      SCOPED_TRACE(testing::Message() << c.what << ", seed " << seed);
      const std::vector<PixelRect> changed = scattered(c.pieces, seed, c.size);
      const std::vector<PixelRect> uncut = scattered(c.uncut, seed + 100, 150);
      DamageParts merge;
      std::vector<PixelRect> parts;
      if (!merge.find(kW, kH, changed, uncut, parts)) continue;  // drawn whole: nothing to check
      EXPECT_LE(parts.size(), DamageParts::kMaxParts);
      for (std::size_t i = 0; i < parts.size(); ++i)
        for (std::size_t j = i + 1; j < parts.size(); ++j) EXPECT_FALSE(overlap(parts[i], parts[j]));
      for (const PixelRect& u : uncut) {
        int touching = 0;
        bool inside = false;
        for (const PixelRect& p : parts) {
          touching += overlap(p, u);
          inside = inside || contains(p, u);
        }
        EXPECT_TRUE(touching == 0 || (touching == 1 && inside)) << "a drawing that must stay whole is cut";
      }
      expect_covered(changed, parts);
      long area = 0;
      for (const PixelRect& p : parts) area += static_cast<long>(p.w) * p.h;
      EXPECT_LE(area, kW * kH / 2 + 2L * (kW + kH) * 200) << "more than half the room is drawn in parts";
    }
  }
}

TEST(DamageParts, FewChangesStayExact) {
  DamageParts merge;
  std::vector<PixelRect> parts;
  const std::vector<PixelRect> changed{{100, 100, 50, 50}, {120, 120, 50, 50}, {900, 500, 10, 10}};
  ASSERT_TRUE(merge.find(kW, kH, changed, {}, parts));
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_TRUE(std::count(parts.begin(), parts.end(), PixelRect{100, 100, 70, 70}) == 1);
  EXPECT_TRUE(std::count(parts.begin(), parts.end(), PixelRect{900, 500, 10, 10}) == 1);
}

TEST(DamageParts, AFrameChangedAllOverIsDrawnWhole) {
  DamageParts merge;
  std::vector<PixelRect> parts;
  EXPECT_FALSE(merge.find(kW, kH, {{0, 0, kW, kH}}, {}, parts));
  EXPECT_FALSE(merge.find(kW, kH, scattered(900, 3, 60), {}, parts)) << "a celebration's confetti";
}

TEST(DamageParts, WorkGrowsAsNLogN) {
  // A few pieces cost a constant (joining 24 down to 12); many cost at most
  // 8 n log2 n comparisons, and the grid visits its finest cells and a third
  // more for all the coarser ones.
  constexpr double kFew = 3000;
  const long finest = static_cast<long>(std::ceil(kW / 16.0) * std::ceil(kH / 16.0));
  for (const int n : {10, 30, 100, 300, 1000, 3000, 10000}) {
    for (const int bursts : {0, 3, 6, 12}) {
      for (const int size : {4, 12, 40}) {
        const auto seed = static_cast<std::uint32_t>(n + size + bursts);
        const auto changed = bursts ? clustered(n, seed, size, bursts) : scattered(n, seed, size);
        const auto uncut = bursts ? clustered(n / 4, seed + 1, size, bursts) : scattered(n / 4, seed + 1, size);
        DamageParts merge;
        std::vector<PixelRect> parts;
        merge.find(kW, kH, changed, uncut, parts);
        SCOPED_TRACE(testing::Message() << n << " pieces of up to " << size << " px in " << bursts << " bursts");
        EXPECT_LE(merge.work().pairs, kFew + 8.0 * n * std::log2(n));
        EXPECT_LE(merge.work().cells, finest * 4 / 3 + 64);
      }
    }
  }
}

}  // namespace
}  // namespace ts
