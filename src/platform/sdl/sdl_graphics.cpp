#include "platform/sdl/sdl_graphics.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/sdl/pixel_blend.hpp"
#include "platform/sdl/pixel_tint.hpp"
#include "platform/sdl/png_file.hpp"

namespace ts {

namespace {

constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;
// Disc stamps are cached per colour and quarter pixel of radius; past this
// many the cache starts over (a room uses a handful of brush sizes).
constexpr std::size_t kMaxDiscs = 256;

std::uint8_t alpha_byte(double alpha) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
}

}  // namespace

SdlGraphics::SdlGraphics(SDL_Renderer* renderer, std::string assets_dir, std::ostream& warnings,
                         SDL_Surface* owned_surface)
    : renderer_(renderer), owned_surface_(owned_surface), assets_dir_(std::move(assets_dir)), warnings_(warnings) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlGraphics::~SdlGraphics() {
  lose_textures();
  SDL_DestroyRenderer(renderer_);
  if (owned_surface_) SDL_FreeSurface(owned_surface_);
}

void SdlGraphics::make_frame(int room_width, int room_height) {
  if (frame_made_ && frame_w_ == room_width && frame_h_ == room_height) return;
  if (frame_) SDL_DestroyTexture(frame_);
  frame_ = nullptr;
  frame_w_ = room_width;
  frame_h_ = room_height;
  has_frame_ = false;
  // On the renderer's own image when the room is its size: a window's
  // picture is then scaled from the frame's pixels where they are, with no
  // copy of them. Otherwise on a texture.
  frame_made_ = owned_surface_ && owned_surface_->w == room_width && owned_surface_->h == room_height &&
                owned_surface_->format->format == kFormat;
  if (frame_made_) return;
  frame_ = SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_TARGET, room_width, room_height);
  frame_made_ = frame_ != nullptr;
}

const Uint32* SdlGraphics::frame_pixels(int& pitch) {
  if (!has_frame() || frame_ || SDL_MUSTLOCK(owned_surface_)) return nullptr;
  SDL_RenderFlush(renderer_);
  pitch = owned_surface_->pitch / 4;
  return static_cast<const Uint32*>(owned_surface_->pixels);
}

void SdlGraphics::begin_frame(int room_width, int room_height, Colour background) {
  make_frame(room_width, room_height);
  in_frame_ = true;
  ++frames_begun_;
  target_ = 0;
  SDL_SetRenderTarget(renderer_, frame_);
  SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlGraphics::begin_frame_parts(int room_width, int room_height, Colour background,
                                    const std::vector<PixelRect>& parts) {
  if (!frame_made_ || !has_frame_ || frame_w_ != room_width || frame_h_ != room_height) {
    begin_frame(room_width, room_height, background);
    return;
  }
  in_frame_ = true;
  ++frames_begun_;
  target_ = 0;
  in_parts_ = true;
  parts_.clear();
  SDL_SetRenderTarget(renderer_, frame_);
  SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  for (const PixelRect& p : parts) {
    const SDL_Rect r{p.x, p.y, p.w, p.h};
    parts_.push_back(r);
    SDL_RenderFillRect(renderer_, &r);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

namespace {

// The whole pixels a drawing within `bounds` can touch, a pixel more on every side.
SDL_Rect touchable(const SDL_FRect& bounds) {
  return SDL_Rect{static_cast<int>(std::floor(bounds.x)) - 1, static_cast<int>(std::floor(bounds.y)) - 1,
                  static_cast<int>(std::ceil(bounds.w)) + 3, static_cast<int>(std::ceil(bounds.h)) + 3};
}

}  // namespace

bool SdlGraphics::reaches_parts(const SDL_FRect& bounds) const {
  if (!in_parts_ || target_ != 0) return true;
  const SDL_Rect near = touchable(bounds);
  return std::any_of(parts_.begin(), parts_.end(), [&](const SDL_Rect& p) { return SDL_HasIntersection(&near, &p); });
}

template <class Draw>
void SdlGraphics::draw_clipped(const SDL_FRect& bounds, Draw draw) {
  if (target_ != 0) {
    // On a surface: once on each of its tiles that the drawing reaches.
    const auto it = surfaces_.find(target_);
    if (it == surfaces_.end()) return;
    if (!it->second.pixels.draw_on(touchable(bounds), draw)) say_surface_failure(it->second.pixels);
    restore_target();
    return;
  }
  if (!in_parts_) {
    draw();
    return;
  }
  const SDL_Rect near = touchable(bounds);
  for (const SDL_Rect& part : parts_) {
    if (!SDL_HasIntersection(&near, &part)) continue;
    SDL_RenderSetClipRect(renderer_, &part);
    draw();
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlGraphics::end_frame() {
  in_frame_ = false;
  in_parts_ = false;
  parts_.clear();
  target_ = 0;
  has_frame_ = frame_made_;
  SDL_SetRenderTarget(renderer_, nullptr);
}

void SdlGraphics::touch_sprite(const SpriteInfo& sprite, int frame) {
  auto it = images_.find(sprite.name);
  if (it != images_.end() && frame >= 0 && static_cast<std::size_t>(frame) < it->second.size())
    it->second[frame].drawn_in = frames_begun_;
}

SdlGraphics::Image* SdlGraphics::sprite_image(const SpriteInfo& sprite, int frame) {
  if (frame < 0 || frame >= sprite.frames) return nullptr;
  std::vector<Image>& frames = images_[sprite.name];
  if (frames.size() != static_cast<std::size_t>(sprite.frames)) frames.resize(sprite.frames);
  Image& image = frames[frame];
  image.drawn_in = frames_begun_;
  if (image.texture) return &image;
  if (image.failed) return nullptr;
  const std::string path = sprite_image_path(assets_dir_, sprite.name, frame);
  SDL_Surface* pixels = preload_ ? preload_->take(path) : nullptr;
  if (!pixels) pixels = IMG_Load(path.c_str());
  if (pixels) image.texture = SDL_CreateTextureFromSurface(renderer_, pixels);
  if (!image.texture) {
    warnings_ << "tracespell: cannot load sprite image " << path << ": " << SDL_GetError() << "\n";
    image.failed = true;
    if (pixels) SDL_FreeSurface(pixels);
    return nullptr;
  }
  image.bytes = static_cast<std::size_t>(pixels->w) * pixels->h * 4;
  SDL_FreeSurface(pixels);
  SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(image.texture, SDL_ScaleModeLinear);
  image.tint = kWhite;
  image.alpha = 255;
  return &image;
}

void SdlGraphics::draw_sprite(const SpriteInfo& sprite, int frame, double x, double y, double xscale,
                              double yscale, double angle, Colour tint, double alpha) {
  if (xscale == 0 || yscale == 0 || alpha <= 0) return;
  // A negative scale mirrors the image about its origin; the rotation turns
  // it about the origin too, counterclockwise on screen (SDL turns clockwise).
  const double sx = std::fabs(xscale), sy = std::fabs(yscale);
  const double ox = (xscale < 0 ? sprite.width - sprite.xorigin : sprite.xorigin) * sx;
  const double oy = (yscale < 0 ? sprite.height - sprite.yorigin : sprite.yorigin) * sy;
  const SDL_FRect dst{static_cast<float>(x - ox), static_cast<float>(y - oy), static_cast<float>(sprite.width * sx),
                      static_cast<float>(sprite.height * sy)};
  // Turned, it stays within the circle about its origin through its farthest corner.
  const float reach = static_cast<float>(std::hypot(std::max(ox, dst.w - ox), std::max(oy, dst.h - oy)));
  const SDL_FRect bounds =
      angle == 0 ? dst : SDL_FRect{static_cast<float>(x) - reach, static_cast<float>(y) - reach, 2 * reach, 2 * reach};
  if (!reaches_parts(bounds)) {
    // Drawn in a part of the frame that is not drawn again: still in use.
    touch_sprite(sprite, frame);
    return;
  }
  Image* image = sprite_image(sprite, frame);
  if (!image) return;
  const std::uint8_t a = alpha_byte(alpha);
  const int flip = (xscale < 0 ? SDL_FLIP_HORIZONTAL : 0) | (yscale < 0 ? SDL_FLIP_VERTICAL : 0);
  if (angle != 0) {
    TurnedPlacement at{x, y, sprite.xorigin, sprite.yorigin, xscale, yscale, angle, tint, a};
    if (draw_turned(sprite, frame, *image, at)) return;
    mark_painted_all();
    // Turned and large: two textured triangles, filled straight from the
    // image (SDL's software renderer turns a copy by first making a turned
    // image of it for that one call). Vertex colours carry the tint and
    // alpha (the texture's own modulation does not apply to geometry).
    const double r = angle * std::numbers::pi / 180, c = std::cos(r), s = std::sin(r);
    const SDL_Color colour{tint.r, tint.g, tint.b, a};
    const float u0 = xscale < 0 ? 1.f : 0.f, v0 = yscale < 0 ? 1.f : 0.f;
    SDL_Vertex v[4];
    const double corners[4][2] = {{-ox, -oy}, {dst.w - ox, -oy}, {dst.w - ox, dst.h - oy}, {-ox, dst.h - oy}};
    const float uv[4][2] = {{u0, v0}, {1 - u0, v0}, {1 - u0, 1 - v0}, {u0, 1 - v0}};
    for (int k = 0; k < 4; ++k) {
      const double dx = corners[k][0], dy = corners[k][1];
      v[k].position = {static_cast<float>(x + dx * c + dy * s), static_cast<float>(y - dx * s + dy * c)};
      v[k].color = colour;
      v[k].tex_coord = {uv[k][0], uv[k][1]};
    }
    static constexpr int kTriangles[6] = {0, 1, 2, 0, 2, 3};
    draw_clipped(bounds, [&] { SDL_RenderGeometry(renderer_, image->texture, v, 4, kTriangles, 6); });
    return;
  }
  mark_painted(dst.x, dst.y, dst.w, dst.h);
  if (flip == 0 && (sx != 1 || sy != 1)) {
    // The whole pixels the renderer would fill for this rectangle.
    const SDL_Rect to{static_cast<int>(dst.x), static_cast<int>(dst.y), std::max(static_cast<int>(dst.w), 1),
                      std::max(static_cast<int>(dst.h), 1)};
    if (SDL_Texture* scaled = scaled_image(sprite, frame, *image, to.w, to.h, tint, a)) {
      draw_clipped(bounds, [&] { SDL_RenderCopy(renderer_, scaled, nullptr, &to); });
      return;
    }
  }
  // Copied from the image itself, tinted and faded by its modulation.
  if (image->tint != tint) {
    SDL_SetTextureColorMod(image->texture, tint.r, tint.g, tint.b);
    image->tint = tint;
  }
  if (image->alpha != a) {
    SDL_SetTextureAlphaMod(image->texture, a);
    image->alpha = a;
  }
  draw_clipped(bounds, [&] {
    if (flip == 0) {
      SDL_RenderCopyF(renderer_, image->texture, nullptr, &dst);
    } else {
      const SDL_FPoint centre{static_cast<float>(ox), static_cast<float>(oy)};
      SDL_RenderCopyExF(renderer_, image->texture, nullptr, &dst, 0, &centre, static_cast<SDL_RendererFlip>(flip));
    }
  });
}

SDL_Surface* SdlGraphics::small_pixels(const SpriteInfo& sprite, int frame, Image& image) {
  constexpr long kMaxSmallPixels = 128 * 128;
  if (static_cast<long>(sprite.width) * sprite.height > kMaxSmallPixels) return nullptr;
  if (!image.pixels) {
    if (image.pixels_unreadable) return nullptr;
    SDL_Surface* read = IMG_Load(sprite_image_path(assets_dir_, sprite.name, frame).c_str());
    SDL_Surface* argb = read ? SDL_ConvertSurfaceFormat(read, kFormat, 0) : nullptr;
    if (read) SDL_FreeSurface(read);
    if (!argb || argb->w <= 0 || argb->h <= 0 || static_cast<long>(argb->w) * argb->h > kMaxSmallPixels) {
      if (argb) SDL_FreeSurface(argb);
      image.pixels_unreadable = true;
      return nullptr;
    }
    image.pixels = std::shared_ptr<SDL_Surface>(argb, SDL_FreeSurface);
  }
  return image.pixels.get();
}

SDL_Texture* SdlGraphics::scaled_image(const SpriteInfo& sprite, int frame, Image& image, int w, int h, Colour tint,
                                       std::uint8_t alpha) {
  constexpr long kMaxScaledPixels = 256 * 256;
  constexpr std::size_t kScaledBudget = 4u << 20;  // bytes of scaled images kept
  if (w <= 0 || h <= 0 || static_cast<long>(w) * h > kMaxScaledPixels) return nullptr;
  const ScaledKey key{sprite.name, frame, w, h,
                      static_cast<std::uint32_t>(tint.r) << 16 | static_cast<std::uint32_t>(tint.g) << 8 | tint.b, alpha};
  if (auto it = scaled_.find(key); it != scaled_.end()) {
    it->second.drawn_in = frames_begun_;
    return it->second.texture;
  }
  SDL_Surface* small = small_pixels(sprite, frame, image);
  if (!small) return nullptr;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kFormat);
  if (!out) return nullptr;
  // Filtered as the renderer filters a scaled copy, then tinted and faded.
  if (SDL_SoftStretchLinear(small, nullptr, out, nullptr) != 0) {
    SDL_FreeSurface(out);
    return nullptr;
  }
  if (tint != kWhite || alpha != 255) {
    for (int y = 0; y < h; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
      for (int x = 0; x < w; ++x) row[x] = tinted(row[x], tint, alpha);
    }
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, out);
  SDL_FreeSurface(out);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  const std::size_t bytes = static_cast<std::size_t>(w) * h * 4;
  // Over budget, the images drawn longest ago go first.
  while (scaled_bytes_ + bytes > kScaledBudget && !scaled_.empty()) {
    auto oldest = std::min_element(scaled_.begin(), scaled_.end(),
                                   [](const auto& a, const auto& b) { return a.second.drawn_in < b.second.drawn_in; });
    SDL_DestroyTexture(oldest->second.texture);
    scaled_bytes_ -= oldest->second.bytes;
    scaled_.erase(oldest);
  }
  scaled_[key] = Scaled{texture, bytes, frames_begun_};
  scaled_bytes_ += bytes;
  return texture;
}

void SdlGraphics::drop_scaled_images(bool only_unused) {
  for (auto it = scaled_.begin(); it != scaled_.end();) {
    if (only_unused && it->second.drawn_in == frames_begun_) {
      ++it;
      continue;
    }
    SDL_DestroyTexture(it->second.texture);
    scaled_bytes_ -= it->second.bytes;
    it = scaled_.erase(it);
  }
}

bool SdlGraphics::draw_turned(const SpriteInfo& sprite, int frame, Image& image, const TurnedPlacement& at) {
  // Images up to this many pixels are turned from their pixels (confetti,
  // stars); larger ones fill fewer, larger triangles, where SDL's own cost
  // per pixel is no worse.
  SDL_Surface* small = small_pixels(sprite, frame, image);
  if (!small) return false;
  SDL_Surface& pixels = *small;
  // The image file may hold the sprite at another size than the sprite's own.
  TurnedPlacement in_pixels = at;
  const double kx = static_cast<double>(pixels.w) / sprite.width, ky = static_cast<double>(pixels.h) / sprite.height;
  in_pixels.xorigin *= kx, in_pixels.yorigin *= ky, in_pixels.xscale /= kx, in_pixels.yscale /= ky;
  SDL_Rect limit{0, 0, frame_w_, frame_h_};
  if (target_ != 0) {
    const auto it = surfaces_.find(target_);
    if (it == surfaces_.end()) return true;
    limit = {0, 0, it->second.pixels.width(), it->second.pixels.height()};
  }
  if (!turn_image(pixels, in_pixels, limit, turned_block_)) return true;
  const SDL_Rect& box = turned_block_.box;
  if (target_ == 0 && blend_into_frame(turned_block_.pixels.data(), box)) return true;
  if (!turned_ || turned_w_ < box.w || turned_h_ < box.h) {
    if (turned_) SDL_DestroyTexture(turned_);
    turned_w_ = std::max({turned_w_, box.w, 64});
    turned_h_ = std::max({turned_h_, box.h, 64});
    turned_ = SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_STREAMING, turned_w_, turned_h_);
    if (!turned_) {
      turned_w_ = turned_h_ = 0;
      return false;
    }
    SDL_SetTextureBlendMode(turned_, SDL_BLENDMODE_BLEND);
  }
  // Updating the texture first runs whatever drawing of the last one is still queued.
  const SDL_Rect from{0, 0, box.w, box.h};
  if (SDL_UpdateTexture(turned_, &from, turned_block_.pixels.data(), box.w * 4) != 0) return false;
  if (target_ != 0) mark_painted(static_cast<float>(box.x), static_cast<float>(box.y), static_cast<float>(box.w),
                                 static_cast<float>(box.h));
  const SDL_FRect where{static_cast<float>(box.x), static_cast<float>(box.y), static_cast<float>(box.w),
                        static_cast<float>(box.h)};
  draw_clipped(where, [&] { SDL_RenderCopy(renderer_, turned_, &from, &box); });
  return true;
}

bool SdlGraphics::blend_into_frame(const Uint32* pixels, const SDL_Rect& box) {
  if (!in_frame_ || frame_ || !frame_made_ || !owned_surface_ || SDL_MUSTLOCK(owned_surface_)) return false;
  SDL_RenderFlush(renderer_);  // what was drawn before lies under it
  auto* frame = static_cast<Uint32*>(owned_surface_->pixels);
  const int pitch = owned_surface_->pitch / 4;
  const SDL_Rect whole{0, 0, frame_w_, frame_h_};
  const auto blend_within = [&](const SDL_Rect& clip) {
    SDL_Rect r;
    if (!SDL_IntersectRect(&box, &clip, &r)) return;
    blend_block(pixels + static_cast<std::ptrdiff_t>(r.y - box.y) * box.w + (r.x - box.x), box.w,
                frame + static_cast<std::ptrdiff_t>(r.y) * pitch + r.x, pitch, r.w, r.h);
  };
  if (!in_parts_) {
    blend_within(whole);
    return true;
  }
  for (const SDL_Rect& part : parts_) {
    SDL_Rect clip;
    if (SDL_IntersectRect(&part, &whole, &clip)) blend_within(clip);
  }
  return true;
}

SDL_Texture* SdlGraphics::disc(Colour colour, int quarter_radius) {
  const DiscKey key{static_cast<std::uint32_t>(colour.r) << 16 | colour.g << 8 | colour.b, quarter_radius};
  if (auto it = discs_.find(key); it != discs_.end()) return it->second.texture;
  if (discs_.size() >= kMaxDiscs) {
    for (auto& [k, d] : discs_) SDL_DestroyTexture(d.texture);
    discs_.clear();
    disc_bytes_ = 0;
  }
  // Drawn in the colour itself with coverage in alpha, so a stamp is one
  // plain blend (colour modulation per blit costs several times more).
  const DiscShape& shape = disc_shape(quarter_radius);
  const int size = shape.size;
  SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, kFormat);
  if (!pixels) return nullptr;
  for (int py = 0; py < size; ++py) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels->pixels) + py * pixels->pitch);
    for (int px = 0; px < size; ++px)
      row[px] = SDL_MapRGBA(pixels->format, colour.r, colour.g, colour.b,
                            shape.cover[static_cast<std::size_t>(py) * size + px]);
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, pixels);
  SDL_FreeSurface(pixels);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  discs_[key] = Disc{texture, size};
  disc_bytes_ += static_cast<std::size_t>(size) * size * 4;
  return texture;
}

const DiscShape& SdlGraphics::disc_shape(int quarter_radius) {
  auto it = disc_shapes_.find(quarter_radius);
  if (it == disc_shapes_.end()) {
    if (disc_shapes_.size() >= kMaxDiscs) disc_shapes_.clear();
    it = disc_shapes_.emplace(quarter_radius, DiscShape::of(quarter_radius)).first;
  }
  return it->second;
}

void SdlGraphics::fill_circles(const std::vector<Vec2>& centres, double radius) {
  if (target_ == 0 || radius <= 0) {
    Graphics::fill_circles(centres, radius);
    return;
  }
  const auto it = surfaces_.find(target_);
  if (it == surfaces_.end()) return;
  TiledSurface& pixels = it->second.pixels;
  const DiscShape& shape = disc_shape(std::max(1, static_cast<int>(std::lround(radius * 4))));
  const SDL_Rect block = BrushStamps::reach(shape, centres, SDL_Rect{0, 0, pixels.width(), pixels.height()});
  if (block.w <= 0) return;
  // The surface's pixels there are read, painted over and put back.
  stamped_.resize(static_cast<std::size_t>(block.w) * block.h);
  const bool read = pixels.read(block, stamped_.data(), block.w * 4);
  if (read) {
    stamps_.paint(shape, centres, colour_, block, stamped_.data());
    if (!pixels.write(block, stamped_.data(), block.w * 4)) say_surface_failure(pixels);
  }
  restore_target();
  if (!read) return;
  mark_painted(static_cast<float>(block.x), static_cast<float>(block.y), static_cast<float>(block.w),
               static_cast<float>(block.h));
}

void SdlGraphics::fill_circle(double x, double y, double radius) {
  if (target_ != 0) {
    fill_circles({{x, y}}, radius);
    return;
  }
  if (radius <= 0) return;
  const int quarter = std::max(1, static_cast<int>(std::lround(radius * 4)));
  SDL_Texture* texture = disc(colour_, quarter);
  if (!texture) return;
  const float size = static_cast<float>(static_cast<int>(std::ceil(quarter / 2.0)) + 2);
  const SDL_FRect dst{static_cast<float>(x) - size / 2, static_cast<float>(y) - size / 2, size, size};
  mark_painted(dst.x, dst.y, dst.w, dst.h);
  draw_clipped(dst, [&] { SDL_RenderCopyF(renderer_, texture, nullptr, &dst); });
}

void SdlGraphics::set_blend_normal() { SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND); }

SurfaceId SdlGraphics::surface_create(int width, int height) {
  const SurfaceId id = next_surface_++;
  if (width <= 0 || height <= 0) return id;
  surfaces_.emplace(id, Surface{TiledSurface(renderer_, width, height, tile_size_)});
  return id;
}

void SdlGraphics::say_surface_failure(const TiledSurface& s) {
  // Said once: the tracer draws on its canvas every frame.
  if (!surface_failure_said_)
    warnings_ << "tracespell: cannot make a tile of a " << s.width() << " x " << s.height()
              << " surface: " << SDL_GetError() << "\n";
  surface_failure_said_ = true;
}

bool SdlGraphics::surface_exists(SurfaceId id) const { return surfaces_.count(id) != 0; }

void SdlGraphics::surface_clear(SurfaceId id, Colour colour, double alpha) {
  auto it = surfaces_.find(id);
  if (it == surfaces_.end()) return;
  TiledSurface& pixels = it->second.pixels;
  pixels.clear(colour, alpha_byte(alpha));
  it->second.painted = alpha_byte(alpha) == 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{0, 0, pixels.width(), pixels.height()};
  restore_target();
}

void SdlGraphics::mark_painted(float x, float y, float w, float h) {
  auto it = surfaces_.find(target_);
  if (target_ == 0 || it == surfaces_.end()) return;
  Surface& s = it->second;
  // A pixel more on every side than the drawing's bounds: the renderer
  // rounds them to whole pixels.
  const int x0 = std::max(0, static_cast<int>(std::floor(x)) - 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(y)) - 1);
  const int x1 = std::min(s.pixels.width(), static_cast<int>(std::ceil(x + w)) + 1);
  const int y1 = std::min(s.pixels.height(), static_cast<int>(std::ceil(y + h)) + 1);
  if (x1 <= x0 || y1 <= y0) return;
  const SDL_Rect add{x0, y0, x1 - x0, y1 - y0};
  if (SDL_RectEmpty(&s.painted)) {
    s.painted = add;
  } else {
    SDL_UnionRect(&s.painted, &add, &s.painted);
  }
}

void SdlGraphics::mark_painted_all() {
  auto it = surfaces_.find(target_);
  if (target_ == 0 || it == surfaces_.end()) return;
  it->second.painted = SDL_Rect{0, 0, it->second.pixels.width(), it->second.pixels.height()};
}

void SdlGraphics::surface_set_target(SurfaceId id) {
  if (!surface_exists(id)) return;
  target_ = id;
  restore_target();
}

void SdlGraphics::surface_reset_target() {
  target_ = 0;
  restore_target();
}

void SdlGraphics::restore_target() {
  // A surface is drawn on tile by tile as each drawing lands (draw_clipped);
  // between drawings the renderer stays on the frame.
  SDL_SetRenderTarget(renderer_, in_frame_ ? frame_ : nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlGraphics::draw_surface(SurfaceId id, double x, double y) {
  auto it = surfaces_.find(id);
  if (it == surfaces_.end() || id == target_) return;
  const Surface& s = it->second;
  const SDL_FRect dst{static_cast<float>(x), static_cast<float>(y), static_cast<float>(s.pixels.width()),
                      static_cast<float>(s.pixels.height())};
  mark_painted(dst.x, dst.y, dst.w, dst.h);
  // Only the tiles made hold pixels that change what they are drawn on: the
  // rest is as a clear with alpha 0 left it. The renderer puts the surface's
  // corner at the whole pixel it truncates (x, y) to, and each tile there.
  SDL_Rect from_part{0, 0, s.pixels.width(), s.pixels.height()};
  if (painted_only_ && x == std::floor(x) && y == std::floor(y)) {
    // At a whole pixel the surface lands unscaled, pixel for pixel, so its
    // untouched, fully transparent rest can be left out of the blend.
    if (SDL_RectEmpty(&s.painted)) return;
    from_part = s.painted;
  }
  const int ox = static_cast<int>(dst.x), oy = static_cast<int>(dst.y);
  s.pixels.each_made(from_part, [&](SDL_Texture* tile, const SDL_Rect& from, const SDL_Rect& to) {
    const SDL_Rect at{ox + to.x, oy + to.y, to.w, to.h};
    const SDL_FRect bounds{static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(at.w),
                           static_cast<float>(at.h)};
    draw_clipped(bounds, [&] { SDL_RenderCopy(renderer_, tile, &from, &at); });
  });
}

void SdlGraphics::surface_free(SurfaceId id) {
  auto it = surfaces_.find(id);
  if (it == surfaces_.end()) return;
  surfaces_.erase(it);
  if (target_ == id) {
    target_ = 0;
    restore_target();
  }
}

bool SdlGraphics::read_png(SDL_Texture* target, int width, int height, const std::string& path) {
  SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kFormat);
  if (!pixels) return false;
  SDL_SetRenderTarget(renderer_, target);
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, kFormat, pixels->pixels, pixels->pitch) == 0;
  restore_target();
  ok = ok && write_png_file(pixels, path).empty();
  SDL_FreeSurface(pixels);
  return ok;
}

std::optional<Rgba> SdlGraphics::surface_pixel(SurfaceId id, int x, int y) {
  Uint32 pixel = 0;
  const SDL_Rect one{x, y, 1, 1};
  bool ok = false;
  if (id == 0) {
    if (!has_frame()) return std::nullopt;
    if (x < 0 || y < 0 || x >= frame_w_ || y >= frame_h_) return std::nullopt;
    SDL_SetRenderTarget(renderer_, frame_);
    ok = SDL_RenderReadPixels(renderer_, &one, kFormat, &pixel, 4) == 0;
  } else {
    auto it = surfaces_.find(id);
    if (it == surfaces_.end()) return std::nullopt;
    TiledSurface& s = it->second.pixels;
    if (x < 0 || y < 0 || x >= s.width() || y >= s.height()) return std::nullopt;
    ok = s.read(one, &pixel, 4);
  }
  restore_target();
  if (!ok) return std::nullopt;
  return Rgba{static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
              static_cast<std::uint8_t>(pixel), static_cast<std::uint8_t>(pixel >> 24)};
}

bool SdlGraphics::save_png(const std::string& path) {
  if (!has_frame()) return false;
  return read_png(frame_, frame_w_, frame_h_, path);
}

bool SdlGraphics::read_frame(const SDL_Rect& part, Uint32* pixels, int pitch) {
  if (!has_frame()) return false;
  SDL_SetRenderTarget(renderer_, frame_);
  const bool ok = SDL_RenderReadPixels(renderer_, &part, kFormat, pixels, pitch) == 0;
  restore_target();
  return ok;
}

void SdlGraphics::handle_event(const SDL_Event& event) {
  if (event.type == SDL_RENDER_TARGETS_RESET) lose_surfaces();
  if (event.type == SDL_RENDER_DEVICE_RESET) lose_textures();
}

void SdlGraphics::lose_surfaces() {
  surfaces_.clear();
  target_ = 0;
  has_frame_ = false;  // the frame is a render target too
}

void SdlGraphics::lose_textures() {
  lose_surfaces();
  for (auto& [name, frames] : images_)
    for (Image& image : frames)
      if (image.texture) SDL_DestroyTexture(image.texture);
  images_.clear();
  for (auto& [k, d] : discs_) SDL_DestroyTexture(d.texture);
  discs_.clear();
  disc_bytes_ = 0;
  if (frame_) SDL_DestroyTexture(frame_);
  frame_ = nullptr;
  frame_made_ = false;
  frame_w_ = frame_h_ = 0;
  if (turned_) SDL_DestroyTexture(turned_);
  turned_ = nullptr;
  turned_w_ = turned_h_ = 0;
  drop_scaled_images(false);
}

void SdlGraphics::preload_sprites(std::unique_ptr<SpritePreload> preload) { preload_ = std::move(preload); }

void SdlGraphics::expect_sprites(const std::vector<SpriteFrame>& images) {
  std::vector<SpriteFrame> missing;
  for (const SpriteFrame& f : images) {
    const auto it = images_.find(f.sprite->name);
    const bool loaded = it != images_.end() && f.frame >= 0 && static_cast<std::size_t>(f.frame) < it->second.size() &&
                        it->second[static_cast<std::size_t>(f.frame)].texture;
    if (!loaded) missing.push_back(f);
  }
  preload_.reset();
  // One thread: the frames go on meanwhile and must not wait for a core.
  if (!missing.empty()) preload_ = std::make_unique<SpritePreload>(image_files(missing, assets_dir_), 1);
}

void SdlGraphics::release_sprites_not_in_last_frame() {
  preload_.reset();
  for (auto& [name, frames] : images_) {
    for (Image& image : frames) {
      if (image.texture && image.drawn_in != frames_begun_) {
        SDL_DestroyTexture(image.texture);
        image.texture = nullptr;
        image.bytes = 0;
        image.pixels.reset();
      }
    }
  }
  drop_scaled_images(true);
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

std::size_t SdlGraphics::texture_bytes() const {
  std::size_t bytes = disc_bytes_ + scaled_bytes_ + static_cast<std::size_t>(frame_w_) * frame_h_ * 4;
  for (const auto& [name, frames] : images_)
    for (const Image& image : frames) bytes += image.bytes;
  for (const auto& [id, s] : surfaces_) bytes += s.pixels.bytes();
  return bytes;
}

int SdlGraphics::loaded_sprite_images() const {
  int n = 0;
  for (const auto& [name, frames] : images_)
    for (const Image& image : frames) n += image.texture != nullptr;
  return n;
}

}  // namespace ts
