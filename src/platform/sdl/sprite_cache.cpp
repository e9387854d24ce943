/*
 * Loads sprite frames into textures when they are first drawn, and builds scaled, tinted copies of
 * the small ones under a byte budget. Textures and copies both carry the number of the frame that
 * last drew them: a room change drops those the current frame has not drawn, and the budget drops
 * the copy drawn longest ago. A caller gets an Image from image() first and passes it to
 * small_pixels() and scaled(), which keep the source pixels in it. Dropped textures come back
 * through the same loading path at their next draw.
 */
#include "platform/sdl/sprite_cache.hpp"

#include <SDL_image.h>

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/sdl/pixel_tint.hpp"
#include "platform/sdl/png_texture.hpp"

namespace ts {

namespace {

constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;
// The limit is on the product, so a 256 x 64 image counts as small just as a 128 x 128 one does.
constexpr long kMaxSmallPixels = 128 * 128;
constexpr long kMaxScaledPixels = 256 * 256;
// Room for 16 copies of the largest size, as 256 x 256 pixels of 4 bytes take 256 KiB.
constexpr std::size_t kScaledBudget = 4u << 20;  // bytes of scaled images kept

}  // namespace

// A turned sprite is judged by its own size alone, whatever its scale. An upright one must also
// fit once scaled: 100 x 100 at 2.5 gives 250 x 250 = 62500 pixels and passes, at 3 it gives 90000
// and does not. A mirrored upright sprite never passes. The product is taken in double, so a huge
// scale cannot overflow it.
bool SpriteCache::cut_exactly(const SpriteInfo& sprite, double xscale, double yscale, double angle) {
  if (angle != 0) return static_cast<long>(sprite.width) * sprite.height <= kMaxSmallPixels;
  if (xscale < 0 || yscale < 0) return false;
  const double w = std::max(1.0, std::floor(sprite.width * xscale)), h = std::max(1.0, std::floor(sprite.height * yscale));
  return w * h <= static_cast<double>(kMaxScaledPixels) &&
         static_cast<long>(sprite.width) * sprite.height <= kMaxSmallPixels;
}

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::string assets_dir, std::ostream& warnings)
    : renderer_(renderer), assets_dir_(std::move(assets_dir)), warnings_(warnings) {}

// Looks the name up with find(), so an unknown sprite gets no entry here.
void SpriteCache::touch(const SpriteInfo& sprite, int frame, std::uint64_t now) {
  auto it = images_.find(sprite.name);
  if (it != images_.end() && frame >= 0 && static_cast<std::size_t>(frame) < it->second.size())
    it->second[static_cast<std::size_t>(frame)].drawn_in = now;
}

// The pointer stays good across later loads, since map nodes do not move and a sprite's vector is
// resized only when its frame count differs. lose() ends it, and after a drop the Image is still
// there but its texture is null.
SpriteCache::Image* SpriteCache::image(const SpriteInfo& sprite, int frame, std::uint64_t now) {
  if (frame < 0 || frame >= sprite.frames) return nullptr;
  std::vector<Image>& frames = images_[sprite.name];
  if (frames.size() != static_cast<std::size_t>(sprite.frames)) frames.resize(static_cast<std::size_t>(sprite.frames));
  Image& image = frames[static_cast<std::size_t>(frame)];
  image.drawn_in = now;
  if (image.texture) return &image;
  if (image.failed) return nullptr;
  // The sweep waits for the first real load after a room is entered, so what this frame has
  // already drawn survives it, and the old room's textures are gone before new ones are made. An
  // image the new room shares but has not drawn yet goes too, and is loaded again.
  if (room_left_) {
    drop_not_drawn_in(now);
    drop_scaled(true, now);
    room_left_ = false;
  }
  const std::string path = sprite_image_path(assets_dir_, sprite.name, frame);
  SurfacePtr pixels(preload_ ? preload_->take(path) : nullptr);
  taken_from_preload_ += pixels != nullptr;
  // Without a surface decoded ahead, the file is decoded straight into a texture; only if that
  // gives nothing is it loaded as a surface and converted. A surface from the preload skips both
  // reads.
  if (!pixels) image.texture = load_rgba_png_texture(renderer_, path);
  if (!image.texture) {
    if (!pixels) pixels.reset(IMG_Load(path.c_str()));
    if (pixels) image.texture.reset(SDL_CreateTextureFromSurface(renderer_, pixels.get()));
  }
  if (!image.texture) {
    warnings_ << "tracespell: cannot load sprite image " << path << ": " << SDL_GetError() << "\n";
    // Later calls return null before reaching the file, which keeps the warning to one.
    image.failed = true;
    return nullptr;
  }
  int w = 0, h = 0;
  SDL_QueryTexture(image.texture.get(), nullptr, nullptr, &w, &h);
  // Counted from the texture's real size rather than the sprite table's; the cast comes first so
  // that the product is not computed in int.
  image.bytes = static_cast<std::size_t>(w) * h * 4;
  SDL_SetTextureBlendMode(image.texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(image.texture.get(), SDL_ScaleModeLinear);
  // A new texture has no modulation set, while this record may still hold the values of one
  // dropped earlier; left stale, it would no longer match the texture.
  image.tint = kWhite;
  image.alpha = 255;
  return &image;
}

// The surface still belongs to `image` and goes with its texture when that is dropped.
SDL_Surface* SpriteCache::small_pixels(const SpriteInfo& sprite, int frame, Image& image) {
  if (static_cast<long>(sprite.width) * sprite.height > kMaxSmallPixels) return nullptr;
  if (!image.pixels) {
    if (image.pixels_unreadable) return nullptr;
    const SurfacePtr read(IMG_Load(sprite_image_path(assets_dir_, sprite.name, frame).c_str()));
    SurfacePtr argb(read ? SDL_ConvertSurfaceFormat(read.get(), kFormat, 0) : nullptr);
    // The table's size was checked above; this checks the size the file really has. A failure is
    // remembered, so the file is not read again at every draw.
    if (!argb || argb->w <= 0 || argb->h <= 0 || static_cast<long>(argb->w) * argb->h > kMaxSmallPixels) {
      image.pixels_unreadable = true;
      return nullptr;
    }
    image.pixels = std::move(argb);
  }
  return image.pixels.get();
}

// The texture stays in the cache's hands, and a later call that makes another copy may evict it,
// so it should be drawn before asking for the next.
SDL_Texture* SpriteCache::scaled(const SpriteInfo& sprite, int frame, Image& image, int w, int h, Colour tint,
                                 std::uint8_t alpha, std::uint64_t now) {
  if (w <= 0 || h <= 0 || static_cast<long>(w) * h > kMaxScaledPixels) return nullptr;
  // Each mix of size, tint and alpha is a copy of its own, so a sprite fading through 10 alpha
  // values makes 10 entries. The tint is packed into one number: red 255, green 128, blue 0
  // becomes 0xFF8000.
  const ScaledKey key{sprite.name, frame, w, h,
                      static_cast<std::uint32_t>(tint.r) << 16 | static_cast<std::uint32_t>(tint.g) << 8 | tint.b, alpha};
  if (auto it = scaled_.find(key); it != scaled_.end()) {
    it->second.drawn_in = now;
    return it->second.texture.get();
  }
  SDL_Surface* small = small_pixels(sprite, frame, image);
  if (!small) return nullptr;
  const SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kFormat));
  if (!out) return nullptr;
  // Filtered as the renderer filters a scaled copy, then tinted and faded.
  if (SDL_SoftStretchLinear(small, nullptr, out.get(), nullptr) != 0) return nullptr;
  if (tint != kWhite || alpha != 255) {
    for (int y = 0; y < h; ++y) {
      // The pitch is in bytes and may be more than w * 4, so rows are stepped as bytes before
      // being used as pixels.
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
      for (int x = 0; x < w; ++x) row[x] = tinted(row[x], tint, alpha);
    }
  }
  TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, out.get()));
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  const std::size_t bytes = static_cast<std::size_t>(w) * h * 4;
  // Over budget, the images drawn longest ago go first.
  while (scaled_bytes_ + bytes > kScaledBudget && !scaled_.empty()) {
    // With 4,100,000 bytes held and 262,144 to add, copies go until at most 3,932,160 are left.
    // One drawn earlier in this same frame can go as well if nothing older remains.
    auto oldest = std::min_element(scaled_.begin(), scaled_.end(),
                                   [](const auto& a, const auto& b) { return a.second.drawn_in < b.second.drawn_in; });
    scaled_bytes_ -= oldest->second.bytes;
    scaled_.erase(oldest);
  }
  SDL_Texture* made = texture.get();
  // The lookup above missed, so this adds an entry and never replaces one whose bytes were already
  // counted.
  scaled_[key] = Scaled{std::move(texture), bytes, now};
  scaled_bytes_ += bytes;
  return made;
}

void SpriteCache::drop_scaled(bool keep_drawn_in, std::uint64_t now) {
  for (auto it = scaled_.begin(); it != scaled_.end();) {
    if (keep_drawn_in && it->second.drawn_in == now) {
      ++it;
      continue;
    }
    scaled_bytes_ -= it->second.bytes;
    it = scaled_.erase(it);
  }
}

void SpriteCache::expect(const std::vector<SpriteFrame>& images) {
  std::vector<SpriteFrame> missing;
  for (const SpriteFrame& f : images) {
    const auto it = images_.find(f.sprite->name);
    const bool loaded = it != images_.end() && f.frame >= 0 && static_cast<std::size_t>(f.frame) < it->second.size() &&
                        it->second[static_cast<std::size_t>(f.frame)].texture;
    if (!loaded) missing.push_back(f);
  }
  // Destroying the old preload joins its thread, which can mean waiting for the image it is
  // decoding. It is also what leaves no preload when nothing is missing.
  preload_.reset();
  // One thread: the frames go on meanwhile and must not wait for a core.
  if (!missing.empty()) preload_ = std::make_unique<SpritePreload>(image_files(missing, assets_dir_), 1);
}

// Only the textures and pixels go; the entries stay, and with them the marks of images that could
// not be loaded.
void SpriteCache::drop_not_drawn_in(std::uint64_t now) {
  for (auto& [name, frames] : images_) {
    for (Image& image : frames) {
      if (image.texture && image.drawn_in != now) {
        image.texture.reset();
        image.bytes = 0;
        image.pixels.reset();
      }
    }
  }
}

void SpriteCache::release_not_drawn_in(std::uint64_t now) {
  preload_.reset();
  // The sweep that was pending is done right here. Left set, the flag would make the next load
  // sweep again, by a later frame's number.
  room_left_ = false;
  drop_not_drawn_in(now);
  drop_scaled(true, now);
#if defined(__GLIBC__)
  // The pixels of a room's art are large blocks that glibc keeps in its heap
  // once freed (after the first large block is freed it stops giving such
  // blocks their own mappings), and a freed block below one still in use is
  // never handed back by itself: resident memory would then stay at the
  // highest any room has reached, swinging with the order of the rooms.
  // Handing the free pages back once a room change (well under a
  // millisecond) keeps it at what the current room holds.
  malloc_trim(0);
#endif
}

void SpriteCache::lose() {
  // The failure marks go with the entries, so an image that could not be loaded is tried, and
  // reported, once more.
  images_.clear();
  drop_scaled(false, 0);
}

// Pixels kept in surfaces for small images are not part of this sum.
std::size_t SpriteCache::bytes() const {
  std::size_t bytes = scaled_bytes_;
  for (const auto& [name, frames] : images_)
    for (const Image& image : frames) bytes += image.bytes;
  return bytes;
}

int SpriteCache::loaded() const {
  int n = 0;
  for (const auto& [name, frames] : images_)
    for (const Image& image : frames) n += image.texture != nullptr;
  return n;
}

}  // namespace ts
