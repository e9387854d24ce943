/*
 * Keeps drawing in memory: sprites and surfaces drawn to the screen go into lists, and circles are
 * painted into the pixels of the target surface. Target 0 is the screen. Each begin_frame empties
 * the lists and returns to the screen, but surfaces keep their pixels until they are cleared,
 * painted over or freed.
 */
#include "platform/headless/recording_graphics.hpp"

#include <algorithm>
#include <cmath>

namespace ts {

void RecordingGraphics::begin_frame(int, int, Colour) {
  sprites_.clear();
  surfaces_drawn_.clear();
  screen_circles_ = 0;
  target_ = 0;
}

void RecordingGraphics::draw_sprite(const SpriteInfo& sprite, int frame, double x, double y, double xscale,
                                    double yscale, double angle, Colour tint, double alpha) {
  // A sprite drawn while a surface is the target leaves no trace, neither in the list nor in the
  // surface's pixels.
  if (target_ == 0) sprites_.push_back({sprite.name, frame, x, y, xscale, yscale, angle, tint, alpha});
}

void RecordingGraphics::fill_circle(double cx, double cy, double radius) {
  auto it = surfaces_.find(target_);
  if (it == surfaces_.end()) {
    // With no surface as target the circle is only counted.
    ++screen_circles_;
    return;
  }
  Surface& s = it->second;
  const Pixel ink{colour_.r, colour_.g, colour_.b, 255};
  const int top = std::max(0, static_cast<int>(std::floor(cy - radius)));
  const int bottom = std::min(s.height - 1, static_cast<int>(std::ceil(cy + radius)));
  const double r2 = radius * radius;
  for (int py = top; py <= bottom; ++py) {
    const double dy = py + 0.5 - cy;
    const double span2 = r2 - dy * dy;
    // The rounded-out rows can have centres outside the circle: with cy 5 and radius 2, row 7 has
    // dy 2.5 and span2 -2.25, which has no real root.
    if (span2 < 0) continue;
    const double span = std::sqrt(span2);
    // pixel centres px + 0.5 within [cx - span, cx + span]
    const int left = std::max(0, static_cast<int>(std::ceil(cx - span - 0.5)));
    // With cx 5 and span 2 this fills pixels 3 to 6, whose centres run from 3.5 to 6.5.
    const int right = std::min(s.width - 1, static_cast<int>(std::floor(cx + span - 0.5)));
    for (int px = left; px <= right; ++px) s.pixels[static_cast<size_t>(py) * s.width + px] = ink;
  }
}

SurfaceId RecordingGraphics::surface_create(int width, int height) {
  const SurfaceId id = next_id_++;
  Surface& s = surfaces_[id];
  // A negative size becomes 0, giving a surface that exists but has no pixels.
  s.width = std::max(0, width);
  s.height = std::max(0, height);
  s.pixels.assign(static_cast<size_t>(s.width) * s.height, Pixel{});
  ++surfaces_made_;
  return id;
}

void RecordingGraphics::surface_clear(SurfaceId id, Colour colour, double alpha) {
  auto it = surfaces_.find(id);
  if (it == surfaces_.end()) return;
  // Alpha is clamped before scaling so it fits a byte: 0.5 gives 127.5, stored as 128.
  const auto a = static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
  std::fill(it->second.pixels.begin(), it->second.pixels.end(), Pixel{colour.r, colour.g, colour.b, a});
}

void RecordingGraphics::draw_surface(SurfaceId id, double x, double y) {
  if (target_ == 0 && surface_exists(id)) surfaces_drawn_.push_back({id, x, y});
}

void RecordingGraphics::surface_free(SurfaceId id) {
  surfaces_.erase(id);
  // Freeing the current target sends later drawing to the screen.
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
  // Any alpha above 0 counts, so a surface cleared with alpha 0 has no painted pixels whatever its
  // colour.
  return std::count_if(it->second.pixels.begin(), it->second.pixels.end(), [](const Pixel& p) { return p.a > 0; });
}

}  // namespace ts
