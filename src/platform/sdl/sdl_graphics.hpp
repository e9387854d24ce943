// Graphics over an SDL software renderer (the same pixels on every machine):
// the drawing. Each frame is drawn into an image of the room's size (the
// renderer's own when the sizes agree, else a texture), whole or only in the
// parts that changed; a window shows it letterboxed (WindowPicture), and
// `save_png` writes it as it is. What it draws from is kept apart, a class
// a job: the sprite images (SpriteCache), the off-screen surfaces
// (SurfaceStore, in tiles made as they are drawn on) and the brush's discs
// (BrushDiscs). A renderer reset loses surfaces and textures (the app then
// sees `surface_exists` false and makes them again).
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/services.hpp"
#include "platform/sdl/brush_discs.hpp"
#include "platform/sdl/frame_band.hpp"
#include "platform/sdl/sdl_ptr.hpp"
#include "platform/sdl/sprite_cache.hpp"
#include "platform/sdl/sprite_preload.hpp"
#include "platform/sdl/surface_store.hpp"
#include "platform/sdl/tiled_surface.hpp"
#include "platform/sdl/turned_image.hpp"

namespace ts {

class SdlGraphics final : public Graphics {
 public:
  // Takes ownership of the renderer, which must have been made with
  // SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE. `owned_surface`, when
  // given, is the surface the renderer draws on and is freed after it; a
  // frame of its size is drawn straight on it.
  // `band`, when given, is the memory the owned surface's pixels lie in, a
  // band of rows at a time (begin_band).
  SdlGraphics(RendererPtr renderer, std::string assets_dir, std::ostream& warnings,
              SurfacePtr owned_surface = nullptr, std::unique_ptr<FrameBand> band = nullptr);
  ~SdlGraphics() override;
  SdlGraphics(const SdlGraphics&) = delete;
  SdlGraphics& operator=(const SdlGraphics&) = delete;

  bool active() const override { return true; }
  void begin_frame(int room_width, int room_height, Colour background) override;
  void begin_frame_parts(int room_width, int room_height, Colour background,
                         const std::vector<PixelRect>& parts) override;
  void end_frame() override;
  void draw_sprite(const SpriteInfo& sprite, int frame, double x, double y, double xscale, double yscale,
                   double angle, Colour tint, double alpha) override;
  void set_colour(Colour colour) override { colour_ = colour; }
  void fill_circle(double x, double y, double radius) override;
  // On a surface, painted as the stamps' union in one pass (BrushStamps).
  void fill_circles(const std::vector<Vec2>& centres, double radius) override;
  void set_blend_normal() override;
  SurfaceId surface_create(int width, int height) override;
  bool surface_exists(SurfaceId id) const override;
  void surface_clear(SurfaceId id, Colour colour, double alpha) override;
  void surface_set_target(SurfaceId id) override;
  void surface_reset_target() override;
  void draw_surface(SurfaceId id, double x, double y) override;
  void draw_surface_faded(SurfaceId id, double x, double y, double alpha) override;
  void surface_free(SurfaceId id) override;
  std::optional<Rgba> surface_pixel(SurfaceId id, int x, int y) override;
  bool save_png(const std::string& path) override;

  // --- The frame, for a window to show ---
  bool has_frame() const { return has_frame_ && frame_made_; }
  int frame_width() const { return frame_w_; }
  int frame_height() const { return frame_h_; }
  // Copies a part of the last frame (inside it) as ARGB8888 rows `pitch` bytes apart.
  bool read_frame(const SDL_Rect& part, Uint32* pixels, int pitch);
  // The last frame's ARGB8888 pixels where they are, rows `pitch` pixels
  // apart, valid until the next drawing; null when the frame is a texture
  // (a room of another size than the renderer's image), to be read by copy.
  const Uint32* frame_pixels(int& pitch);
  // --- A frame drawn in bands of rows ---
  // True when frames of this size are drawn a band at a time (else whole, on a texture).
  bool draws_in_bands(int room_width, int room_height) const;
  // Begins drawing the room rows [first_row, first_row + rows) again, only
  // within `parts` (which lie inside those rows); only those rows' pixels
  // are there to read until the next band. `first`: the frame's first band.
  // False when the band's memory cannot be had.
  bool begin_band(int room_width, int room_height, Colour background, int first_row, int rows,
                  const std::vector<PixelRect>& parts, bool first);
  // Renderer resets: SDL_RENDER_TARGETS_RESET loses every surface,
  // SDL_RENDER_DEVICE_RESET every texture. Other events are ignored.
  void handle_event(const SDL_Event& event);

  // --- Memory ---
  // Frees every sprite image the last frame did not draw (it loads again
  // when next drawn) and what is left of the preload, and hands the memory
  // freed back to the system. Called once a room has drawn its first frame.
  void release_sprites_not_in_last_frame() override { sprites_.release_not_drawn_in(frames_begun_); }
  // The sprite images of the room left go before the next one is loaded.
  void room_entered() override { sprites_.room_entered(); }
  // Sprite images decoded ahead, taken instead of loading them on first draw.
  void preload_sprites(std::unique_ptr<SpritePreload> preload) { sprites_.preload(std::move(preload)); }
  // Decodes them on a thread meanwhile, in place of what is left of any earlier preload.
  void expect_sprites(const std::vector<SpriteFrame>& images) override { sprites_.expect(images); }
  // Bytes of pixels held in sprite images, disc stamps and surfaces.
  std::size_t texture_bytes() const;
  int loaded_sprite_images() const { return sprites_.loaded(); }
  // How many sprite images were taken from images decoded ahead, in all.
  int preloaded_images_taken() const { return sprites_.taken_from_preload(); }

  // --- Checks ---
  // With false, `draw_surface` copies whole surfaces again; the pixel tests
  // compare the two ways.
  void set_copy_painted_part_only(bool on) { painted_only_ = on; }
  // The side of the tiles of surfaces made from now on; one tile as large as
  // the surface holds it as one image, as the pixel tests compare.
  void set_surface_tile_size(int pixels) { tile_size_ = pixels; }

 private:
  using Image = SpriteCache::Image;

  // Draws a small image turned through its resampled pixels; false when it
  // must be drawn as two textured triangles instead.
  bool draw_turned(const SpriteInfo& sprite, int frame, Image& image, const TurnedPlacement& at);
  // Blends ARGB8888 pixels, the block `box` of the frame (rows packed),
  // straight into the frame being drawn, within the parts being drawn again;
  // false when the frame is a texture, to be drawn on through the renderer.
  bool blend_into_frame(const Uint32* pixels, const SDL_Rect& box);
  // False when a drawing within `bounds` on a frame drawn in parts would land in none of them.
  bool reaches_parts(const SDL_FRect& bounds) const;
  // The surface drawn on, or null when drawing on the frame.
  SurfaceStore::Surface* target_surface() { return target_ == 0 ? nullptr : surfaces_.find(target_); }
  // Widens the painted part of the surface drawn on by a drawing's bounds.
  void mark_painted(float x, float y, float w, float h);
  void lose_surfaces();
  void lose_textures();
  void restore_target();
  // Draws on the current target: on a frame drawn in parts, once in each part
  // that `bounds` (where the drawing can change pixels) overlaps.
  template <class Draw>
  void draw_clipped(const SDL_FRect& bounds, Draw draw);
  bool read_png(SDL_Texture* target, int width, int height, const std::string& path);
  void make_frame(int room_width, int room_height);

  // Declared first, freed last: the renderer draws on the owned surface,
  // whose pixels may lie in the band, and every texture below belongs to the
  // renderer.
  std::unique_ptr<FrameBand> band_;
  int band_first_ = 0, band_rows_ = 0;  // the room rows the band holds now
  SurfacePtr owned_surface_;
  RendererPtr renderer_;
  SpriteCache sprites_;
  SurfaceStore surfaces_;
  BrushDiscs discs_;
  SurfaceId target_ = 0;  // the surface drawn on, 0 for the frame
  TexturePtr frame_;      // null with frame_made_: the renderer's own image
  bool frame_made_ = false;
  int frame_w_ = 0;
  int frame_h_ = 0;
  bool in_frame_ = false;
  bool has_frame_ = false;
  std::uint64_t frames_begun_ = 0;
  Colour colour_ = kBlack;
  bool painted_only_ = true;
  int tile_size_ = TiledSurface::kTile;
  std::vector<SDL_Rect> parts_;  // the parts of the frame being drawn again; empty: all of it
  bool in_parts_ = false;
  TexturePtr turned_;  // the last turned image's pixels, blended on from here
  int turned_w_ = 0, turned_h_ = 0;
  TurnedBlock turned_block_;
};

// An SdlGraphics over SDL's software renderer drawing into memory: needs no
// video driver or display. Throws std::runtime_error when SDL cannot start.
std::unique_ptr<SdlGraphics> make_offscreen_sdl_graphics(const std::string& assets_dir, std::ostream& warnings);
// The same, drawing a room of the usual size a band of rows at a time
// (begin_band) into memory for a band only.
std::unique_ptr<SdlGraphics> make_banded_sdl_graphics(const std::string& assets_dir, std::ostream& warnings);

}  // namespace ts
