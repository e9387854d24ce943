// The renderer of `--headless --render` and of the tests: SDL's software
// renderer over a memory surface. It needs no video driver and no display,
// and its pixels are the ones a window's software renderer draws. A
// rendering headless run shows its frames as the window does, through the
// same damage tracking, scaling and presenting, onto a picture in memory of
// a window's size.
#include <SDL_image.h>

#include <iostream>
#include <stdexcept>

#include "engine/room.hpp"
#include "platform/sdl/backend.hpp"
#include "platform/sdl/frame_presenter.hpp"
#include "platform/sdl/sdl_graphics.hpp"

namespace ts {

std::unique_ptr<SdlGraphics> make_offscreen_sdl_graphics(const std::string& assets_dir, std::ostream& warnings) {
  IMG_Init(IMG_INIT_PNG);
  // The renderer draws on an image of a room's usual size, which is then the
  // frame itself.
  const Room usual;
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, usual.width, usual.height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface) throw std::runtime_error(std::string("cannot make an offscreen image: ") + SDL_GetError());
  RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
  if (!renderer) throw std::runtime_error(std::string("cannot start the software renderer: ") + SDL_GetError());
  return std::make_unique<SdlGraphics>(std::move(renderer), assets_dir, warnings, std::move(surface));
}

std::unique_ptr<SdlGraphics> make_banded_sdl_graphics(const std::string& assets_dir, std::ostream& warnings) {
  IMG_Init(IMG_INIT_PNG);
  const Room usual;
  const int pitch = usual.width * 4;
  // A band of the presenter's rows; it grows for a taller one while frames draw one.
  auto band = std::make_unique<FrameBand>(static_cast<std::size_t>(pitch), FramePresenter::kBandRows);
  if (!band->rows()) throw std::runtime_error("cannot make an offscreen image: out of memory");
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(band->rows(), usual.width, usual.height, 32, pitch,
                                                        SDL_PIXELFORMAT_ARGB8888));
  if (!surface) throw std::runtime_error(std::string("cannot make an offscreen image: ") + SDL_GetError());
  RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
  if (!renderer) throw std::runtime_error(std::string("cannot start the software renderer: ") + SDL_GetError());
  return std::make_unique<SdlGraphics>(std::move(renderer), assets_dir, warnings, std::move(surface), std::move(band));
}

namespace {

// The world draws through the presenter's damage tracker; each frame that
// ends is presented at once (a headless run has no frames to catch up).
class PresentingGraphics final : public Graphics {
 public:
  PresentingGraphics(std::unique_ptr<SdlGraphics> frame, int picture_w, int picture_h)
      : frame_(std::move(frame)), target_(picture_w, picture_h), presenter_(*frame_, target_) {}

  bool active() const override { return g().active(); }
  void begin_frame(int w, int h, Colour background) override { g().begin_frame(w, h, background); }
  void begin_frame_parts(int w, int h, Colour background, const std::vector<PixelRect>& parts) override {
    g().begin_frame_parts(w, h, background, parts);
  }
  void end_frame() override {
    g().end_frame();
    presenter_.frame_ended();
    presenter_.present();
  }
  void draw_sprite(const SpriteInfo& sprite, int frame, double x, double y, double xscale, double yscale,
                   double angle, Colour tint, double alpha) override {
    g().draw_sprite(sprite, frame, x, y, xscale, yscale, angle, tint, alpha);
  }
  void set_colour(Colour colour) override { g().set_colour(colour); }
  void fill_circle(double x, double y, double radius) override { g().fill_circle(x, y, radius); }
  void fill_circles(const std::vector<Vec2>& centres, double radius) override { g().fill_circles(centres, radius); }
  void set_blend_normal() override { g().set_blend_normal(); }
  SurfaceId surface_create(int w, int h) override { return g().surface_create(w, h); }
  bool surface_exists(SurfaceId id) const override { return g().surface_exists(id); }
  void surface_clear(SurfaceId id, Colour colour, double alpha) override { g().surface_clear(id, colour, alpha); }
  void surface_set_target(SurfaceId id) override { g().surface_set_target(id); }
  void surface_reset_target() override { g().surface_reset_target(); }
  void draw_surface(SurfaceId id, double x, double y) override { g().draw_surface(id, x, y); }
  void draw_surface_faded(SurfaceId id, double x, double y, double alpha) override {
    g().draw_surface_faded(id, x, y, alpha);
  }
  void surface_free(SurfaceId id) override { g().surface_free(id); }
  std::optional<Rgba> surface_pixel(SurfaceId id, int x, int y) override { return g().surface_pixel(id, x, y); }
  bool save_png(const std::string& path) override { return g().save_png(path); }
  void release_sprites_not_in_last_frame() override { frame_->release_sprites_not_in_last_frame(); }
  void room_entered() override { frame_->room_entered(); }
  void expect_sprites(const std::vector<SpriteFrame>& images) override { frame_->expect_sprites(images); }

 private:
  FrameDamage& g() { return presenter_.damage(); }
  const FrameDamage& g() const { return const_cast<PresentingGraphics*>(this)->presenter_.damage(); }

  std::unique_ptr<SdlGraphics> frame_;
  MemoryTarget target_;
  FramePresenter presenter_;
};

}  // namespace

std::unique_ptr<Graphics> make_offscreen_graphics(const SpriteTable&, const std::string& assets_dir, int picture_w,
                                                  int picture_h) {
  return std::make_unique<PresentingGraphics>(make_offscreen_sdl_graphics(assets_dir, std::cerr), picture_w,
                                              picture_h);
}

}  // namespace ts
