/*
 * Records drawing in memory so that it can be inspected. While target_ is 0, the screen, sprites
 * and surfaces drawn are listed for the current frame; while it names a surface, circles are
 * painted into that surface's pixels. Starting a frame empties the lists and returns to the
 * screen, but surfaces keep their pixels until they are cleared, painted over or freed.
 */
#include "support/recording_graphics.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace ts {

void RecordingGraphics::begin_frame(int, int, Colour) {
  sprites_.clear();
  surfaces_drawn_.clear();
  target_ = 0;
}

void RecordingGraphics::draw_sprite(const SpriteInfo& sprite, int frame, double x, double y, double xscale,
                                    double yscale, double angle, Colour tint, double alpha) {
  // Sprites drawn while a surface is the target are not recorded.
  if (target_ == 0) sprites_.push_back({sprite.name, frame, x, y, xscale, yscale, angle, tint, alpha});
}

namespace {
// The pixels of row `py` whose centres lie within `radius` of (cx, cy), cut to
// [0, width): false when there are none.
bool circle_span(double cx, double cy, double radius, int py, int width, int& left, int& right) {
  const double dy = py + 0.5 - cy;
  const double span2 = radius * radius - dy * dy;
  if (span2 < 0) return false;
  const double span = std::sqrt(span2);
  // Both ends are inclusive. For centre (10, 5), radius 2 and row 5, dy is 0.5 and span about
  // 1.94, which gives pixels 8 to 11.
  left = std::max(0, static_cast<int>(std::ceil(cx - span - 0.5)));
  right = std::min(width - 1, static_cast<int>(std::floor(cx + span - 0.5)));
  return left <= right;
}
}  // namespace

// Null when the target has no surface, as for the screen; fill_circle then paints nothing.
RecordingGraphics::Surface* RecordingGraphics::target_surface() {
  auto it = surfaces_.find(target_);
  return it == surfaces_.end() ? nullptr : &it->second;
}

void RecordingGraphics::fill_circle(double cx, double cy, double radius) {
  Surface* s = target_surface();
  if (!s) return;
  const Pixel ink{colour_.r, colour_.g, colour_.b, 255};
  const int top = std::max(0, static_cast<int>(std::floor(cy - radius)));
  const int bottom = std::min(s->height - 1, static_cast<int>(std::ceil(cy + radius)));
  for (int py = top; py <= bottom; ++py) {
    int left = 0, right = 0;
    if (!circle_span(cx, cy, radius, py, s->width, left, right)) continue;
    // The extra 1 turns the inclusive right end into the exclusive end that std::fill expects.
    std::fill(s->pixels.begin() + static_cast<long>(py) * s->width + left,
              s->pixels.begin() + static_cast<long>(py) * s->width + right + 1, ink);
  }
}

void RecordingGraphics::fill_circles(const std::vector<Vec2>& centres, double radius) {
  Surface* s = target_surface();
  if (!s || !swept_) {
    Graphics::fill_circles(centres, radius);
    return;
  }
  // The same pixels as one fill per centre (the circles are opaque and of one
  // colour), each written once: per row, the union of the circles' spans.
  std::map<int, std::vector<std::pair<int, int>>> rows;
  for (const Vec2& c : centres) {
    const int top = std::max(0, static_cast<int>(std::floor(c.y - radius)));
    const int bottom = std::min(s->height - 1, static_cast<int>(std::ceil(c.y + radius)));
    for (int py = top; py <= bottom; ++py) {
      int left = 0, right = 0;
      // A row gets an entry only along with a span, so spans[0] below always exists.
      if (circle_span(c.x, c.y, radius, py, s->width, left, right)) rows[py].emplace_back(left, right);
    }
  }
  const Pixel ink{colour_.r, colour_.g, colour_.b, 255};
  for (auto& [py, spans] : rows) {
    // Sorted by left end, the spans can be merged in one pass.
    std::sort(spans.begin(), spans.end());
    auto row = s->pixels.begin() + static_cast<long>(py) * s->width;
    int left = spans[0].first, right = spans[0].second;
    for (const auto& [l, r] : spans) {
      // Touching spans join too: 2-5 and 6-9 become 2-9, while 12-14 leaves a gap, so 2-9 is
      // written and a new run starts at 12.
      if (l > right + 1) {
        std::fill(row + left, row + right + 1, ink);
        left = l;
        right = r;
      } else {
        // A later span may end inside the current run, which must not shrink.
        right = std::max(right, r);
      }
    }
    // The last run is still open when the loop ends.
    std::fill(row + left, row + right + 1, ink);
  }
}

SurfaceId RecordingGraphics::surface_create(int width, int height) {
  const SurfaceId id = next_id_++;
  Surface& s = surfaces_[id];
  // Negative sizes become 0, leaving no pixels; the row and column limits in the circle code then
  // let nothing be painted.
  s.width = std::max(0, width);
  s.height = std::max(0, height);
  s.pixels.assign(static_cast<size_t>(s.width) * s.height, Pixel{});
  ++surfaces_made_;
  return id;
}

void RecordingGraphics::surface_clear(SurfaceId id, Colour colour, double alpha) {
  auto it = surfaces_.find(id);
  if (it == surfaces_.end()) return;
  // Alpha is clamped, then rounded to a byte: 0.5 gives 127.5, stored as 128.
  const auto a = static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
  std::fill(it->second.pixels.begin(), it->second.pixels.end(), Pixel{colour.r, colour.g, colour.b, a});
}

void RecordingGraphics::draw_surface(SurfaceId id, double x, double y) {
  if (target_ == 0 && surface_exists(id)) surfaces_drawn_.push_back({id, x, y});
}

void RecordingGraphics::surface_free(SurfaceId id) {
  surfaces_.erase(id);
  // Freeing the current target returns drawing to the screen; otherwise later sprites would go
  // unrecorded.
  if (target_ == id) target_ = 0;
}

std::optional<Rgba> RecordingGraphics::surface_pixel(SurfaceId id, int x, int y) {
  auto it = surfaces_.find(id);
  if (it == surfaces_.end()) return std::nullopt;
  const Surface& s = it->second;
  if (x < 0 || y < 0 || x >= s.width || y >= s.height) return std::nullopt;
  return s.pixels[static_cast<size_t>(y) * s.width + x];
}

long RecordingGraphics::painted_pixels(SurfaceId id) const {
  auto it = surfaces_.find(id);
  if (it == surfaces_.end()) return 0;
  // Any nonzero alpha counts, so clearing a surface to an opaque colour makes its every pixel
  // painted.
  return std::count_if(it->second.pixels.begin(), it->second.pixels.end(), [](const Pixel& p) { return p.a > 0; });
}

}  // namespace ts
