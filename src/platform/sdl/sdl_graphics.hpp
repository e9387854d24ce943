// Graphics over an SDL software renderer (the same pixels on every machine).
// Each frame is drawn into an image of the room's size (the renderer's own
// when the sizes agree, else a texture), whole or only in the parts that
// changed; a window shows it letterboxed (WindowPicture), and
// `save_png` writes it as it is. Sprite images load on their
// first draw and can be dropped again; off-screen surfaces are render-target
// textures in tiles, made as they are drawn on (TiledSurface), and a
// renderer reset loses them (the app then sees `surface_exists` false and
// makes them again).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "engine/services.hpp"
#include "platform/sdl/brush_stamps.hpp"
#include "platform/sdl/sprite_preload.hpp"
#include "platform/sdl/tiled_surface.hpp"
#include "platform/sdl/turned_image.hpp"

namespace ts {

class SdlGraphics final : public Graphics {
 public:
  // Takes ownership of the renderer, which must have been made with
  // SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE. `owned_surface`, when
  // given, is the surface the renderer draws on and is freed with it; a frame
  // of its size is drawn straight on it.
  SdlGraphics(SDL_Renderer* renderer, std::string assets_dir, std::ostream& warnings,
              SDL_Surface* owned_surface = nullptr);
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
  // Renderer resets: SDL_RENDER_TARGETS_RESET loses every surface,
  // SDL_RENDER_DEVICE_RESET every texture. Other events are ignored.
  void handle_event(const SDL_Event& event);

  // --- Memory ---
  // Frees every sprite image the last frame did not draw (it loads again
  // when next drawn) and what is left of the preload, and hands the memory
  // freed back to the system. Called once a room has drawn its first frame.
  void release_sprites_not_in_last_frame() override;
  // Sprite images decoded ahead, taken instead of loading them on first draw.
  void preload_sprites(std::unique_ptr<SpritePreload> preload);
  // Decodes them on a thread meanwhile, in place of what is left of any earlier preload.
  void expect_sprites(const std::vector<SpriteFrame>& images) override;
  // Bytes of pixels held in sprite images, disc stamps and surfaces.
  std::size_t texture_bytes() const;
  int loaded_sprite_images() const;

  // --- Checks ---
  // With false, `draw_surface` copies whole surfaces again; the pixel tests
  // compare the two ways.
  void set_copy_painted_part_only(bool on) { painted_only_ = on; }
  // The side of the tiles of surfaces made from now on; one tile as large as
  // the surface holds it as one image, as the pixel tests compare.
  void set_surface_tile_size(int pixels) { tile_size_ = pixels; }

 private:
  struct Image {
    SDL_Texture* texture = nullptr;
    bool failed = false;       // could not be loaded; said once, never tried again
    std::uint64_t drawn_in = 0;  // the frame that last drew it
    Colour tint = kWhite;      // the colour and alpha modulation last set on it
    std::uint8_t alpha = 255;
    std::size_t bytes = 0;
    // Its pixels as ARGB8888, read again from its file the first time it is
    // drawn turned (only small images are turned from them).
    std::shared_ptr<SDL_Surface> pixels;
    bool pixels_unreadable = false;
  };
  struct Surface {
    TiledSurface pixels;
    // The part that may hold pixels with any alpha: outside it the surface
    // is still as a clear with alpha 0 left it, so drawing it blended changes
    // nothing there and `draw_surface` copies only this part.
    SDL_Rect painted{0, 0, 0, 0};
  };

  Image* sprite_image(const SpriteInfo& sprite, int frame);
  // Draws a small image turned through its resampled pixels; false when it
  // must be drawn as two textured triangles instead.
  bool draw_turned(const SpriteInfo& sprite, int frame, Image& image, const TurnedPlacement& at);
  // Blends ARGB8888 pixels, the block `box` of the frame (rows packed),
  // straight into the frame being drawn, within the parts being drawn again;
  // false when the frame is a texture, to be drawn on through the renderer.
  bool blend_into_frame(const Uint32* pixels, const SDL_Rect& box);
  // A small image's pixels as ARGB8888, read from its file once; null for
  // a large one or one that cannot be read.
  SDL_Surface* small_pixels(const SpriteInfo& sprite, int frame, Image& image);
  // A small image scaled to w x h, tinted and faded, ready to be blended on
  // unscaled; null when it is not small.
  SDL_Texture* scaled_image(const SpriteInfo& sprite, int frame, Image& image, int w, int h, Colour tint,
                            std::uint8_t alpha);
  void drop_scaled_images(bool only_unused);
  void say_surface_failure(const TiledSurface& surface);
  // Marks a sprite image as drawn in this frame without loading it.
  void touch_sprite(const SpriteInfo& sprite, int frame);
  // False when a drawing within `bounds` on a frame drawn in parts would land in none of them.
  bool reaches_parts(const SDL_FRect& bounds) const;
  SDL_Texture* disc(Colour colour, int quarter_radius);
  const DiscShape& disc_shape(int quarter_radius);
  void lose_surfaces();
  // Widens the painted part of the surface drawn on by a drawing's bounds.
  void mark_painted(float x, float y, float w, float h);
  void mark_painted_all();
  void lose_textures();
  void restore_target();
  // Draws on the current target: on a frame drawn in parts, once in each part
  // that `bounds` (where the drawing can change pixels) overlaps.
  template <class Draw>
  void draw_clipped(const SDL_FRect& bounds, Draw draw);
  bool read_png(SDL_Texture* target, int width, int height, const std::string& path);

  SDL_Renderer* renderer_;
  SDL_Surface* owned_surface_;
  std::string assets_dir_;
  std::ostream& warnings_;
  bool surface_failure_said_ = false;  // a surface that cannot be made is said once a run
  std::map<std::string, std::vector<Image>> images_;
  struct DiscKey {
    std::uint32_t rgb;
    int quarter_radius;
    bool operator==(const DiscKey&) const = default;
  };
  struct DiscHash {
    std::size_t operator()(const DiscKey& k) const { return k.rgb * 1000003u ^ static_cast<unsigned>(k.quarter_radius); }
  };
  struct Disc {
    SDL_Texture* texture = nullptr;
    int size = 0;
  };
  std::unordered_map<DiscKey, Disc, DiscHash> discs_;
  std::size_t disc_bytes_ = 0;
  std::map<SurfaceId, Surface> surfaces_;
  SurfaceId next_surface_ = 1;
  SurfaceId target_ = 0;  // the surface drawn on, 0 for the frame
  void make_frame(int room_width, int room_height);
  SDL_Texture* frame_ = nullptr;  // null with frame_made_: the renderer's own image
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
  std::unique_ptr<SpritePreload> preload_;
  SDL_Texture* turned_ = nullptr;  // the last turned image's pixels, blended on from here
  int turned_w_ = 0, turned_h_ = 0;
  TurnedBlock turned_block_;
  std::map<int, DiscShape> disc_shapes_;  // by quarter pixels of radius
  // Small images drawn scaled (a pulsing guide ball, its fading trail), by
  // name, frame, size, tint and alpha: SDL's software renderer scales a
  // blended copy through two passes and two new images every time.
  struct ScaledKey {
    std::string name;
    int frame, w, h;
    std::uint32_t tint;
    std::uint8_t alpha;
    auto operator<=>(const ScaledKey&) const = default;
  };
  struct Scaled {
    SDL_Texture* texture = nullptr;
    std::size_t bytes = 0;
    std::uint64_t drawn_in = 0;
  };
  std::map<ScaledKey, Scaled> scaled_;
  std::size_t scaled_bytes_ = 0;
  BrushStamps stamps_;
  std::vector<Uint32> stamped_;  // the block of a surface being stamped
};

// An SdlGraphics over SDL's software renderer drawing into memory: needs no
// video driver or display. Throws std::runtime_error when SDL cannot start.
std::unique_ptr<SdlGraphics> make_offscreen_sdl_graphics(const std::string& assets_dir, std::ostream& warnings);

}  // namespace ts
