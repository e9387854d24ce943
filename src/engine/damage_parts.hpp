// Turns the rectangles where a frame changed into the few parts of the room
// that are drawn again, at a cost that grows with the number of rectangles
// and never beyond what drawing the frame whole would cost.
//
// A handful of rectangles is joined exactly (overlapping ones become one).
// Many are first counted into a coarse grid of cells, and the marked cells
// read back as rectangles; the grid is made coarser until those are few.
// The few are then joined, each time the pair whose join adds the least
// area, down to `kMaxParts`. Parts never overlap: a drawing under two parts
// would be blended twice. A part that reaches into a drawing that must not
// be cut (a scaled or turned sprite draws other pixels under a clip) grows
// to hold it whole. When the parts would cover more than half the room, the
// frame is drawn whole instead, which then costs no more.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/services.hpp"

namespace ts {

// The smallest rectangle holding both (an empty one adds nothing).
inline PixelRect joined(const PixelRect& a, const PixelRect& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

// Where both lie, or an empty rectangle.
inline PixelRect common(const PixelRect& a, const PixelRect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

class DamageParts {
 public:
  static constexpr std::size_t kMaxParts = 12;
  // Past this many rectangles they go through the grid first.
  static constexpr std::size_t kExactLimit = 24;
  static constexpr int kFinestCell = 16;
  static constexpr double kWholeShare = 0.5;

  // The work the last `find` did, for tests of its bound.
  struct Work {
    long pairs = 0;  // rectangle against rectangle comparisons
    long cells = 0;  // grid cells visited
  };

  // Finds the parts for `changed` (room pixels; clipped to the room here)
  // such that no rectangle of `uncut` is cut by one. False when the frame is
  // best drawn whole; `parts` then holds nothing useful.
  bool find(int room_w, int room_h, const std::vector<PixelRect>& changed, const std::vector<PixelRect>& uncut,
            std::vector<PixelRect>& parts);
  const Work& work() const { return work_; }

 private:
  // Joins overlapping rectangles of `parts` until none overlap.
  void separate(std::vector<PixelRect>& parts);
  // Adds `r` to parts that do not overlap, joining every part it overlaps.
  void add_joined(std::vector<PixelRect>& parts, PixelRect r);
  // The marked cells of a grid of `cell`-pixel cells as rectangles that do
  // not overlap; false when they are more than `most`.
  bool grid_parts(int room_w, int room_h, int cell, const std::vector<PixelRect>& changed, std::size_t most,
                  std::vector<PixelRect>& parts);
  void join_cheapest(std::vector<PixelRect>& parts);
  bool hold_uncut(const std::vector<PixelRect>& uncut, std::vector<PixelRect>& parts);

  Work work_;
  std::vector<int> grid_;
};

}  // namespace ts
