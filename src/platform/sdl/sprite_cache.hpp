// The sprite images a renderer draws from. Each loads from its file on its
// first draw (a large one decoded straight into its texture, a small one
// perhaps taken from images decoded ahead on a thread) and is let go once a
// room no longer draws it. A small image also keeps its pixels,
// for turning it by hand, and its scaled, tinted and faded copies: SDL's
// software renderer scales a blended copy through two passes and two new
// images every time it is drawn.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/colour.hpp"
#include "engine/sprite.hpp"
#include "platform/sdl/sdl_ptr.hpp"
#include "platform/sdl/sprite_preload.hpp"

namespace ts {

class SpriteCache {
 public:
  // True when a sprite drawn so is drawn from pixels made for it (turned or
  // scaled here), which a clip cuts exactly as it cuts an unscaled copy.
  static bool cut_exactly(const SpriteInfo& sprite, double xscale, double yscale, double angle);
  struct Image {
    TexturePtr texture;
    bool failed = false;         // could not be loaded; said once, never tried again
    std::uint64_t drawn_in = 0;  // the frame that last drew it
    Colour tint = kWhite;        // the colour and alpha modulation last set on it
    std::uint8_t alpha = 255;
    std::size_t bytes = 0;
    // Its pixels as ARGB8888, read again from its file the first time it is
    // needed (only small images keep them).
    SurfacePtr pixels;
    bool pixels_unreadable = false;
  };

  SpriteCache(SDL_Renderer* renderer, std::string assets_dir, std::ostream& warnings);

  // The image of a sprite's frame, loaded when need be and marked as drawn
  // in frame `now`; null when it cannot be loaded (said once).
  Image* image(const SpriteInfo& sprite, int frame, std::uint64_t now);
  // Marks a loaded image as drawn in frame `now` without loading it.
  void touch(const SpriteInfo& sprite, int frame, std::uint64_t now);
  // A small image's pixels as ARGB8888; null for a large one or one that cannot be read.
  SDL_Surface* small_pixels(const SpriteInfo& sprite, int frame, Image& image);
  // A small image scaled to w x h, tinted and faded, ready to be blended on
  // unscaled; null when it is not small.
  SDL_Texture* scaled(const SpriteInfo& sprite, int frame, Image& image, int w, int h, Colour tint,
                      std::uint8_t alpha, std::uint64_t now);

  // Lets go of every image not drawn in frame `now`, and of the preload.
  void release_not_drawn_in(std::uint64_t now);
  // A room has been entered: before the next image is loaded, every image
  // not drawn in that frame yet goes (the preload, decoded for the new room,
  // stays).
  void room_entered() { room_left_ = true; }
  // Images decoded ahead, taken instead of loading them on first draw.
  void preload(std::unique_ptr<SpritePreload> preload) { preload_ = std::move(preload); }
  // Decodes those not loaded on a thread, in place of what is left of any earlier preload.
  void expect(const std::vector<SpriteFrame>& images);
  // Lets go of every texture (the renderer lost them).
  void lose();

  // Bytes of pixels held in textures.
  std::size_t bytes() const;
  int loaded() const;
  // How many images were taken from images decoded ahead, in all.
  int taken_from_preload() const { return taken_from_preload_; }

 private:
  void drop_scaled(bool keep_drawn_in, std::uint64_t now);
  // Lets go of the images (and their pixels) not drawn in frame `now`.
  void drop_not_drawn_in(std::uint64_t now);

  SDL_Renderer* renderer_;
  std::string assets_dir_;
  std::ostream& warnings_;
  std::map<std::string, std::vector<Image>> images_;
  std::unique_ptr<SpritePreload> preload_;
  bool room_left_ = false;  // a room was entered and the left room's images are still held
  int taken_from_preload_ = 0;
  struct ScaledKey {
    std::string name;
    int frame, w, h;
    std::uint32_t tint;
    std::uint8_t alpha;
    auto operator<=>(const ScaledKey&) const = default;
  };
  struct Scaled {
    TexturePtr texture;
    std::size_t bytes = 0;
    std::uint64_t drawn_in = 0;
  };
  std::map<ScaledKey, Scaled> scaled_;
  std::size_t scaled_bytes_ = 0;
};

}  // namespace ts
