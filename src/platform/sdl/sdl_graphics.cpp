#include "platform/sdl/sdl_graphics.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/sdl/pixel_blend.hpp"
#include "platform/sdl/png_file.hpp"

namespace ts {

namespace {

constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

std::uint8_t alpha_byte(double alpha) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
}

}  // namespace

SdlGraphics::SdlGraphics(RendererPtr renderer, std::string assets_dir, std::ostream& warnings,
                         SurfacePtr owned_surface, std::unique_ptr<FrameBand> band)
    : band_(std::move(band)),
      owned_surface_(std::move(owned_surface)),
      renderer_(std::move(renderer)),
      sprites_(renderer_.get(), std::move(assets_dir), warnings),
      surfaces_(renderer_.get(), warnings),
      discs_(renderer_.get()) {
  SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
}

// The textures go before the renderer they belong to (members are freed
// after this body, in reverse order of declaration).
SdlGraphics::~SdlGraphics() { lose_textures(); }

void SdlGraphics::make_frame(int room_width, int room_height) {
  if (frame_made_ && frame_w_ == room_width && frame_h_ == room_height) return;
  frame_.reset();
  frame_w_ = room_width;
  frame_h_ = room_height;
  has_frame_ = false;
  // On the renderer's own image when the room is its size: a window's
  // picture is then scaled from the frame's pixels where they are, with no
  // copy of them. Otherwise on a texture.
  frame_made_ = owned_surface_ && owned_surface_->w == room_width && owned_surface_->h == room_height &&
                owned_surface_->format->format == kFormat;
  if (frame_made_) return;
  frame_.reset(SDL_CreateTexture(renderer_.get(), kFormat, SDL_TEXTUREACCESS_TARGET, room_width, room_height));
  frame_made_ = frame_ != nullptr;
}

bool SdlGraphics::draws_in_bands(int room_width, int room_height) const {
  return band_ && owned_surface_ && owned_surface_->w == room_width && owned_surface_->h == room_height &&
         owned_surface_->format->format == kFormat;
}

bool SdlGraphics::begin_band(int room_width, int room_height, Colour background, int first_row, int rows,
                             const std::vector<PixelRect>& parts, bool first) {
  if (!draws_in_bands(room_width, room_height)) {
    // Another size: drawn whole on a texture, as without bands.
    if (first) {
      begin_frame(room_width, room_height, background);
    } else {
      begin_frame_parts(room_width, room_height, background, parts);
    }
    return true;
  }
  make_frame(room_width, room_height);
  first_row = std::clamp(first_row, 0, room_height);
  rows = std::clamp(rows, 0, room_height - first_row);
  if (first) band_->begin_frame();
  if (!band_->reserve(std::max(rows, 1))) return false;
  // The surface's rows are where the band's are for the rows it holds; no
  // drawing reaches outside them (every one is clipped to parts inside).
  owned_surface_->pixels = band_->rows() - static_cast<std::ptrdiff_t>(first_row) * owned_surface_->pitch;
  band_first_ = first_row;
  band_rows_ = rows;
  in_frame_ = true;
  if (first) ++frames_begun_;
  target_ = 0;
  in_parts_ = true;
  has_frame_ = false;
  parts_.clear();
  const PixelRect band{0, first_row, room_width, rows};
  SDL_SetRenderTarget(renderer_.get(), nullptr);
  SDL_RenderSetClipRect(renderer_.get(), nullptr);
  SDL_SetRenderDrawColor(renderer_.get(), background.r, background.g, background.b, 255);
  SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_NONE);
  for (const PixelRect& p : parts) {
    const int x0 = std::max(p.x, band.x), y0 = std::max(p.y, band.y);
    const int x1 = std::min(p.x + p.w, band.x + band.w), y1 = std::min(p.y + p.h, band.y + band.h);
    if (x1 <= x0 || y1 <= y0) continue;
    const SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    parts_.push_back(r);
    SDL_RenderFillRect(renderer_.get(), &r);
  }
  SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
  return true;
}

const Uint32* SdlGraphics::frame_pixels(int& pitch) {
  if (!has_frame() || frame_ || SDL_MUSTLOCK(owned_surface_.get())) return nullptr;
  SDL_RenderFlush(renderer_.get());
  pitch = owned_surface_->pitch / 4;
  return static_cast<const Uint32*>(owned_surface_->pixels);
}

void SdlGraphics::begin_frame(int room_width, int room_height, Colour background) {
  if (draws_in_bands(room_width, room_height)) {
    begin_band(room_width, room_height, background, 0, room_height, {{0, 0, room_width, room_height}}, true);
    return;
  }
  make_frame(room_width, room_height);
  in_frame_ = true;
  ++frames_begun_;
  target_ = 0;
  SDL_SetRenderTarget(renderer_.get(), frame_.get());
  SDL_SetRenderDrawColor(renderer_.get(), background.r, background.g, background.b, 255);
  SDL_RenderClear(renderer_.get());
  SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
}

void SdlGraphics::begin_frame_parts(int room_width, int room_height, Colour background,
                                    const std::vector<PixelRect>& parts) {
  if (draws_in_bands(room_width, room_height)) {
    // Without the rest of the last frame, a frame is drawn whole.
    begin_frame(room_width, room_height, background);
    return;
  }
  if (!frame_made_ || !has_frame_ || frame_w_ != room_width || frame_h_ != room_height) {
    begin_frame(room_width, room_height, background);
    return;
  }
  in_frame_ = true;
  ++frames_begun_;
  target_ = 0;
  in_parts_ = true;
  parts_.clear();
  SDL_SetRenderTarget(renderer_.get(), frame_.get());
  SDL_SetRenderDrawColor(renderer_.get(), background.r, background.g, background.b, 255);
  SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_NONE);
  for (const PixelRect& p : parts) {
    const SDL_Rect r{p.x, p.y, p.w, p.h};
    parts_.push_back(r);
    SDL_RenderFillRect(renderer_.get(), &r);
  }
  SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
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
    SurfaceStore::Surface* surface = target_surface();
    if (!surface) return;
    if (!surface->pixels.draw_on(touchable(bounds), draw)) surfaces_.say_failure(surface->pixels);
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
    SDL_RenderSetClipRect(renderer_.get(), &part);
    draw();
  }
  SDL_RenderSetClipRect(renderer_.get(), nullptr);
}

void SdlGraphics::end_frame() {
  if (band_) SDL_RenderFlush(renderer_.get());  // drawn into the band while its rows are there
  in_frame_ = false;
  in_parts_ = false;
  parts_.clear();
  target_ = 0;
  has_frame_ = frame_made_;
  SDL_SetRenderTarget(renderer_.get(), nullptr);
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
    sprites_.touch(sprite, frame, frames_begun_);
    return;
  }
  Image* image = sprites_.image(sprite, frame, frames_begun_);
  if (!image) return;
  const std::uint8_t a = alpha_byte(alpha);
  const int flip = (xscale < 0 ? SDL_FLIP_HORIZONTAL : 0) | (yscale < 0 ? SDL_FLIP_VERTICAL : 0);
  if (angle != 0) {
    TurnedPlacement at{x, y, sprite.xorigin, sprite.yorigin, xscale, yscale, angle, tint, a};
    if (draw_turned(sprite, frame, *image, at)) return;
    if (SurfaceStore::Surface* surface = target_surface()) surface->mark_painted_all();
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
    draw_clipped(bounds, [&] { SDL_RenderGeometry(renderer_.get(), image->texture.get(), v, 4, kTriangles, 6); });
    return;
  }
  mark_painted(dst.x, dst.y, dst.w, dst.h);
  if (flip == 0 && (sx != 1 || sy != 1)) {
    // The whole pixels the renderer would fill for this rectangle.
    const SDL_Rect to{static_cast<int>(dst.x), static_cast<int>(dst.y), std::max(static_cast<int>(dst.w), 1),
                      std::max(static_cast<int>(dst.h), 1)};
    if (SDL_Texture* scaled = sprites_.scaled(sprite, frame, *image, to.w, to.h, tint, a, frames_begun_)) {
      draw_clipped(bounds, [&] { SDL_RenderCopy(renderer_.get(), scaled, nullptr, &to); });
      return;
    }
  }
  // Copied from the image itself, tinted and faded by its modulation.
  if (image->tint != tint) {
    SDL_SetTextureColorMod(image->texture.get(), tint.r, tint.g, tint.b);
    image->tint = tint;
  }
  if (image->alpha != a) {
    SDL_SetTextureAlphaMod(image->texture.get(), a);
    image->alpha = a;
  }
  draw_clipped(bounds, [&] {
    if (flip == 0) {
      SDL_RenderCopyF(renderer_.get(), image->texture.get(), nullptr, &dst);
    } else {
      const SDL_FPoint centre{static_cast<float>(ox), static_cast<float>(oy)};
      SDL_RenderCopyExF(renderer_.get(), image->texture.get(), nullptr, &dst, 0, &centre, static_cast<SDL_RendererFlip>(flip));
    }
  });
}

bool SdlGraphics::draw_turned(const SpriteInfo& sprite, int frame, Image& image, const TurnedPlacement& at) {
  // Images up to this many pixels are turned from their pixels (confetti,
  // stars); larger ones fill fewer, larger triangles, where SDL's own cost
  // per pixel is no worse.
  SDL_Surface* small = sprites_.small_pixels(sprite, frame, image);
  if (!small) return false;
  SDL_Surface& pixels = *small;
  // The image file may hold the sprite at another size than the sprite's own.
  TurnedPlacement in_pixels = at;
  const double kx = static_cast<double>(pixels.w) / sprite.width, ky = static_cast<double>(pixels.h) / sprite.height;
  in_pixels.xorigin *= kx, in_pixels.yorigin *= ky, in_pixels.xscale /= kx, in_pixels.yscale /= ky;
  SDL_Rect limit{0, 0, frame_w_, frame_h_};
  SurfaceStore::Surface* surface = target_surface();
  if (target_ != 0) {
    if (!surface) return true;
    limit = {0, 0, surface->pixels.width(), surface->pixels.height()};
  }
  if (!turn_image(pixels, in_pixels, limit, turned_block_)) return true;
  const SDL_Rect& box = turned_block_.box;
  if (target_ == 0 && blend_into_frame(turned_block_.pixels.data(), box)) return true;
  if (!turned_ || turned_w_ < box.w || turned_h_ < box.h) {
    turned_w_ = std::max({turned_w_, box.w, 64});
    turned_h_ = std::max({turned_h_, box.h, 64});
    turned_.reset(SDL_CreateTexture(renderer_.get(), kFormat, SDL_TEXTUREACCESS_STREAMING, turned_w_, turned_h_));
    if (!turned_) {
      turned_w_ = turned_h_ = 0;
      return false;
    }
    SDL_SetTextureBlendMode(turned_.get(), SDL_BLENDMODE_BLEND);
  }
  // Updating the texture first runs whatever drawing of the last one is still queued.
  const SDL_Rect from{0, 0, box.w, box.h};
  if (SDL_UpdateTexture(turned_.get(), &from, turned_block_.pixels.data(), box.w * 4) != 0) return false;
  if (surface)
    surface->mark_painted(static_cast<float>(box.x), static_cast<float>(box.y), static_cast<float>(box.w),
                          static_cast<float>(box.h));
  const SDL_FRect where{static_cast<float>(box.x), static_cast<float>(box.y), static_cast<float>(box.w),
                        static_cast<float>(box.h)};
  draw_clipped(where, [&] { SDL_RenderCopy(renderer_.get(), turned_.get(), &from, &box); });
  return true;
}

bool SdlGraphics::blend_into_frame(const Uint32* pixels, const SDL_Rect& box) {
  if (!in_frame_ || frame_ || !frame_made_ || !owned_surface_ || SDL_MUSTLOCK(owned_surface_.get())) return false;
  SDL_RenderFlush(renderer_.get());  // what was drawn before lies under it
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

void SdlGraphics::fill_circles(const std::vector<Vec2>& centres, double radius) {
  if (target_ == 0 || radius <= 0) {
    Graphics::fill_circles(centres, radius);
    return;
  }
  SurfaceStore::Surface* surface = target_surface();
  if (!surface) return;
  bool tiles_failed = false;
  const SDL_Rect block = discs_.stamp(surface->pixels, centres, radius, colour_, tiles_failed);
  if (tiles_failed) surfaces_.say_failure(surface->pixels);
  restore_target();
  if (SDL_RectEmpty(&block)) return;
  surface->mark_painted(static_cast<float>(block.x), static_cast<float>(block.y), static_cast<float>(block.w),
                        static_cast<float>(block.h));
}

void SdlGraphics::fill_circle(double x, double y, double radius) {
  if (target_ != 0) {
    fill_circles({{x, y}}, radius);
    return;
  }
  if (radius <= 0) return;
  const int quarter = BrushDiscs::quarter_radius(radius);
  SDL_Texture* texture = discs_.image(colour_, quarter);
  if (!texture) return;
  const float size = static_cast<float>(static_cast<int>(std::ceil(quarter / 2.0)) + 2);
  const SDL_FRect dst{static_cast<float>(x) - size / 2, static_cast<float>(y) - size / 2, size, size};
  draw_clipped(dst, [&] { SDL_RenderCopyF(renderer_.get(), texture, nullptr, &dst); });
}

void SdlGraphics::set_blend_normal() { SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND); }

SurfaceId SdlGraphics::surface_create(int width, int height) { return surfaces_.create(width, height, tile_size_); }

bool SdlGraphics::surface_exists(SurfaceId id) const { return surfaces_.exists(id); }

void SdlGraphics::surface_clear(SurfaceId id, Colour colour, double alpha) {
  if (!surfaces_.exists(id)) return;
  surfaces_.clear(id, colour, alpha_byte(alpha));
  restore_target();
}

void SdlGraphics::mark_painted(float x, float y, float w, float h) {
  if (SurfaceStore::Surface* surface = target_surface()) surface->mark_painted(x, y, w, h);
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
  SDL_SetRenderTarget(renderer_.get(), in_frame_ ? frame_.get() : nullptr);
  SDL_RenderSetClipRect(renderer_.get(), nullptr);
}

void SdlGraphics::draw_surface(SurfaceId id, double x, double y) { draw_surface_faded(id, x, y, 1); }

void SdlGraphics::draw_surface_faded(SurfaceId id, double x, double y, double alpha) {
  if (!(alpha > 0)) return;
  const Uint8 mod = alpha >= 1 ? 255 : static_cast<Uint8>(std::lround(alpha * 255));
  const SurfaceStore::Surface* found = surfaces_.find(id);
  if (!found || id == target_) return;
  const SurfaceStore::Surface& s = *found;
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
    if (mod != 255) SDL_SetTextureAlphaMod(tile, mod);
    draw_clipped(bounds, [&] { SDL_RenderCopy(renderer_.get(), tile, &from, &at); });
    if (mod != 255) SDL_SetTextureAlphaMod(tile, 255);
  });
}

void SdlGraphics::surface_free(SurfaceId id) {
  if (!surfaces_.exists(id)) return;
  surfaces_.free(id);
  if (target_ == id) {
    target_ = 0;
    restore_target();
  }
}

bool SdlGraphics::read_png(SDL_Texture* target, int width, int height, const std::string& path) {
  const SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kFormat));
  if (!pixels) return false;
  SDL_SetRenderTarget(renderer_.get(), target);
  bool ok = SDL_RenderReadPixels(renderer_.get(), nullptr, kFormat, pixels->pixels, pixels->pitch) == 0;
  restore_target();
  return ok && write_png_file(pixels.get(), path).empty();
}

std::optional<Rgba> SdlGraphics::surface_pixel(SurfaceId id, int x, int y) {
  Uint32 pixel = 0;
  const SDL_Rect one{x, y, 1, 1};
  bool ok = false;
  if (id == 0) {
    if (!has_frame()) return std::nullopt;
    if (x < 0 || y < 0 || x >= frame_w_ || y >= frame_h_) return std::nullopt;
    if (draws_in_bands(frame_w_, frame_h_) && (y < band_first_ || y >= band_first_ + band_rows_)) return std::nullopt;
    SDL_SetRenderTarget(renderer_.get(), frame_.get());
    ok = SDL_RenderReadPixels(renderer_.get(), &one, kFormat, &pixel, 4) == 0;
  } else {
    SurfaceStore::Surface* found = surfaces_.find(id);
    if (!found) return std::nullopt;
    TiledSurface& s = found->pixels;
    if (x < 0 || y < 0 || x >= s.width() || y >= s.height()) return std::nullopt;
    ok = s.read(one, &pixel, 4);
  }
  restore_target();
  if (!ok) return std::nullopt;
  return Rgba{static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
              static_cast<std::uint8_t>(pixel), static_cast<std::uint8_t>(pixel >> 24)};
}

bool SdlGraphics::save_png(const std::string& path) {
  if (!has_frame() || draws_in_bands(frame_w_, frame_h_)) return false;
  return read_png(frame_.get(), frame_w_, frame_h_, path);
}

bool SdlGraphics::read_frame(const SDL_Rect& part, Uint32* pixels, int pitch) {
  if (!has_frame()) return false;
  if (draws_in_bands(frame_w_, frame_h_) && (part.y < band_first_ || part.y + part.h > band_first_ + band_rows_))
    return false;
  SDL_SetRenderTarget(renderer_.get(), frame_.get());
  const bool ok = SDL_RenderReadPixels(renderer_.get(), &part, kFormat, pixels, pitch) == 0;
  restore_target();
  return ok;
}

void SdlGraphics::handle_event(const SDL_Event& event) {
  if (event.type == SDL_RENDER_TARGETS_RESET) lose_surfaces();
  if (event.type == SDL_RENDER_DEVICE_RESET) lose_textures();
}

void SdlGraphics::lose_surfaces() {
  surfaces_.lose();
  target_ = 0;
  has_frame_ = false;  // the frame is a render target too
}

void SdlGraphics::lose_textures() {
  lose_surfaces();
  sprites_.lose();
  discs_.lose_images();
  frame_.reset();
  frame_made_ = false;
  frame_w_ = frame_h_ = 0;
  turned_.reset();
  turned_w_ = turned_h_ = 0;
}

std::size_t SdlGraphics::texture_bytes() const {
  const std::size_t frame = band_ ? band_->bytes() : static_cast<std::size_t>(frame_w_) * frame_h_ * 4;
  return sprites_.bytes() + discs_.bytes() + surfaces_.bytes() + frame;
}

}  // namespace ts
