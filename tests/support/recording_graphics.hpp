// A Graphics for tests and benchmarks that needs no renderer: it records every
// draw call of the frame and keeps off-screen surfaces as real pixel buffers
// (filled circles are painted into them by the pixel-centre rule: a pixel is
// covered when its centre lies within the radius), so what a kind paints can
// be read back. Sprites are recorded, not painted.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/services.hpp"

namespace ts {

class RecordingGraphics final : public Graphics {
 public:
  using Pixel = Rgba;
  struct SpriteCall {
    std::string sprite;
    int frame = 0;
    double x = 0, y = 0, xscale = 1, yscale = 1, angle = 0;
    Colour tint;
    double alpha = 1;
  };
  struct SurfaceCall {
    SurfaceId id = 0;
    double x = 0, y = 0;
  };

  bool active() const override { return true; }
  void begin_frame(int room_width, int room_height, Colour background) override;
  void end_frame() override {}
  void draw_sprite(const SpriteInfo& sprite, int frame, double x, double y, double xscale, double yscale,
                   double angle, Colour tint, double alpha) override;
  void set_colour(Colour colour) override { colour_ = colour; }
  void fill_circle(double x, double y, double radius) override;
  void fill_circles(const std::vector<Vec2>& centres, double radius) override;
  void set_blend_normal() override {}
  SurfaceId surface_create(int width, int height) override;
  bool surface_exists(SurfaceId id) const override { return surfaces_.count(id) != 0; }
  void surface_clear(SurfaceId id, Colour colour, double alpha) override;
  void surface_set_target(SurfaceId id) override { target_ = surface_exists(id) ? id : 0; }
  void surface_reset_target() override { target_ = 0; }
  void draw_surface(SurfaceId id, double x, double y) override;
  void surface_free(SurfaceId id) override;
  // A pixel of a surface (id 0, the screen, is not kept).
  std::optional<Rgba> surface_pixel(SurfaceId id, int x, int y) override;
  bool save_png(const std::string&) override { return false; }

  // --- What was drawn ---
  // The sprites and surfaces drawn on the screen in the last frame, in order.
  const std::vector<SpriteCall>& sprites() const { return sprites_; }
  const std::vector<SurfaceCall>& surfaces_drawn() const { return surfaces_drawn_; }
  // Every pixel of a surface, row by row; null for no surface.
  const std::vector<Pixel>* pixels(SurfaceId id) const {
    auto it = surfaces_.find(id);
    return it == surfaces_.end() ? nullptr : &it->second.pixels;
  }
  // Pixels of a surface whose alpha is above zero.
  long painted_pixels(SurfaceId id) const;
  std::size_t live_surfaces() const { return surfaces_.size(); }
  long surfaces_made() const { return surfaces_made_; }
  // Stamps a stroke as the union of its circles' spans (each pixel written
  // once) instead of one circle per centre; the pixels are the same.
  void set_swept_stamps(bool on) { swept_ = on; }
  // Discards every surface, as a platform may (a lost render target).
  void lose_surfaces() { surfaces_.clear(); target_ = 0; }

 private:
  struct Surface {
    int width = 0, height = 0;
    std::vector<Pixel> pixels;
  };
  Surface* target_surface();
  Colour colour_;
  bool swept_ = true;
  SurfaceId target_ = 0;
  SurfaceId next_id_ = 1;
  long surfaces_made_ = 0;
  std::map<SurfaceId, Surface> surfaces_;
  std::vector<SpriteCall> sprites_;
  std::vector<SurfaceCall> surfaces_drawn_;
};

}  // namespace ts
