#include "engine/damage_parts.hpp"

#include <algorithm>
#include <limits>

namespace ts {

namespace {

long area(const PixelRect& r) { return r.empty() ? 0 : static_cast<long>(r.w) * r.h; }

bool overlap(const PixelRect& a, const PixelRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h && !a.empty() && !b.empty();
}

bool contains(const PixelRect& outer, const PixelRect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

// The room's pixels under the parts (a part grown to hold a drawing can
// reach past the room's edge).
long covered(const std::vector<PixelRect>& parts, const PixelRect& room) {
  long sum = 0;
  for (const PixelRect& p : parts) sum += area(common(p, room));
  return sum;
}

}  // namespace

bool DamageParts::find(int room_w, int room_h, const std::vector<PixelRect>& changed,
                       const std::vector<PixelRect>& uncut, std::vector<PixelRect>& parts) {
  work_ = {};
  parts.clear();
  const PixelRect room{0, 0, room_w, room_h};
  const long whole_area = static_cast<long>(kWholeShare * static_cast<double>(area(room)));
  std::vector<PixelRect> inside;
  inside.reserve(changed.size());
  for (const PixelRect& r : changed) {
    const PixelRect c = common(r, room);
    if (!c.empty()) inside.push_back(c);
  }
  if (inside.size() <= kExactLimit) {
    parts = std::move(inside);
    separate(parts);
  } else {
    // Coarser and coarser cells until the marked ones read back as few
    // rectangles; a room of a single cell always does.
    for (int cell = kFinestCell;; cell *= 2) {
      if (grid_parts(room_w, room_h, cell, inside, kExactLimit, parts)) break;
      if (covered(parts, room) > whole_area) return false;
    }
  }
  if (covered(parts, room) > whole_area) return false;
  while (parts.size() > kMaxParts) join_cheapest(parts);
  if (!hold_uncut(uncut, parts)) return false;
  return covered(parts, room) <= whole_area;
}

void DamageParts::separate(std::vector<PixelRect>& parts) {
  std::vector<PixelRect> all;
  all.swap(parts);
  for (const PixelRect& r : all) add_joined(parts, r);
}

void DamageParts::add_joined(std::vector<PixelRect>& parts, PixelRect r) {
  if (r.empty()) return;
  // Every part that overlaps `r` (or what it has grown to) is taken into it.
  for (bool grew = true; grew;) {
    grew = false;
    for (std::size_t i = 0; i < parts.size();) {
      ++work_.pairs;
      if (overlap(parts[i], r)) {
        r = joined(r, parts[i]);
        parts[i] = parts.back();
        parts.pop_back();
        grew = true;
      } else {
        ++i;
      }
    }
  }
  parts.push_back(r);
}

bool DamageParts::grid_parts(int room_w, int room_h, int cell, const std::vector<PixelRect>& changed,
                             std::size_t most, std::vector<PixelRect>& parts) {
  parts.clear();
  const int gw = (room_w + cell - 1) / cell, gh = (room_h + cell - 1) / cell;
  const int stride = gw + 1;
  // Each rectangle marks its cells in a difference table: four entries,
  // whatever its size; one pass of sums then counts every cell's marks.
  grid_.assign(static_cast<std::size_t>(stride) * (gh + 1), 0);
  for (const PixelRect& r : changed) {
    const int cx0 = r.x / cell, cy0 = r.y / cell;
    const int cx1 = (r.x + r.w + cell - 1) / cell, cy1 = (r.y + r.h + cell - 1) / cell;
    grid_[cy0 * stride + cx0] += 1;
    grid_[cy0 * stride + cx1] -= 1;
    grid_[cy1 * stride + cx0] -= 1;
    grid_[cy1 * stride + cx1] += 1;
  }
  for (int y = 0; y < gh; ++y)
    for (int x = 0; x < gw; ++x) {
      int& v = grid_[y * stride + x];
      if (x > 0) v += grid_[y * stride + x - 1];
      if (y > 0) v += grid_[(y - 1) * stride + x];
      if (x > 0 && y > 0) v -= grid_[(y - 1) * stride + x - 1];
    }
  work_.cells += static_cast<long>(gw) * gh;

  // Runs of marked cells in each row; a run exactly under a run of the row
  // above continues that rectangle, any other starts one.
  struct Open {
    int x0, x1, y0;
    bool continued;
  };
  std::vector<Open> open, next;
  const auto close = [&](const Open& o, int y1) {
    parts.push_back(common({o.x0 * cell, o.y0 * cell, (o.x1 - o.x0) * cell, (y1 - o.y0) * cell},
                           {0, 0, room_w, room_h}));
  };
  for (int y = 0; y <= gh; ++y) {
    next.clear();
    std::size_t k = 0;  // open runs are in x order, as the runs of a row are found
    for (int x = 0; y < gh && x < gw;) {
      if (grid_[y * stride + x] <= 0) {
        ++x;
        continue;
      }
      const int x0 = x;
      while (x < gw && grid_[y * stride + x] > 0) ++x;
      while (k < open.size() && open[k].x0 < x0) close(open[k++], y);
      if (k < open.size() && open[k].x0 == x0 && open[k].x1 == x) {
        next.push_back({x0, x, open[k++].y0, true});
      } else {
        next.push_back({x0, x, y, false});
      }
    }
    while (k < open.size()) close(open[k++], y);
    open.swap(next);
    if (parts.size() + open.size() > most && y < gh) {
      for (const Open& o : open) close(o, y + 1);
      return false;
    }
  }
  return parts.size() <= most;
}

void DamageParts::join_cheapest(std::vector<PixelRect>& parts) {
  std::size_t best_i = 0, best_j = 1;
  long best = std::numeric_limits<long>::max();
  for (std::size_t i = 0; i < parts.size(); ++i)
    for (std::size_t j = i + 1; j < parts.size(); ++j) {
      ++work_.pairs;
      const long grow = area(joined(parts[i], parts[j])) - area(parts[i]) - area(parts[j]);
      if (grow < best) best = grow, best_i = i, best_j = j;
    }
  const PixelRect r = joined(parts[best_i], parts[best_j]);
  parts.erase(parts.begin() + static_cast<long>(best_j));
  parts.erase(parts.begin() + static_cast<long>(best_i));
  add_joined(parts, r);
}

bool DamageParts::hold_uncut(const std::vector<PixelRect>& uncut, std::vector<PixelRect>& parts) {
  // Each round joins a part with every drawing it cuts; a join can reach
  // into further drawings, so this repeats a few rounds at most.
  for (int round = 0; round < 8; ++round) {
    PixelRect reach;
    for (const PixelRect& p : parts) reach = joined(reach, p);
    bool grew = false;
    for (const PixelRect& u : uncut) {
      ++work_.pairs;
      if (!overlap(reach, u)) continue;
      for (const PixelRect& p : parts) {
        ++work_.pairs;
        if (overlap(p, u) && !contains(p, u)) {
          add_joined(parts, u);
          grew = true;
          break;
        }
      }
    }
    if (!grew) return true;
  }
  return false;
}

}  // namespace ts
