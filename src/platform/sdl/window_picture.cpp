#include "platform/sdl/window_picture.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace ts {

void FrameScaler::map(int out_w, int out_h, int room_w, int room_h) {
  if (out_w == out_w_ && out_h == out_h_ && room_w == room_w_ && room_h == room_h_) return;
  out_w_ = out_w, out_h_ = out_h, room_w_ = room_w, room_h_ = room_h;
  fit_ = Letterbox::fit(out_w, out_h, room_w, room_h);
  const Letterbox& b = fit_;
  const int x0 = std::clamp(static_cast<int>(std::lround(b.x)), 0, out_w);
  const int y0 = std::clamp(static_cast<int>(std::lround(b.y)), 0, out_h);
  const int x1 = std::clamp(static_cast<int>(std::lround(b.x + room_w * b.scale)), x0, out_w);
  const int y1 = std::clamp(static_cast<int>(std::lround(b.y + room_h * b.scale)), y0, out_h);
  box_ = {x0, y0, x1 - x0, y1 - y0};
  const auto source = [&](int out, double edge, int size) {
    return std::clamp(static_cast<int>(std::floor((out + 0.5 - edge) / b.scale)), 0, size - 1);
  };
  col_.resize(static_cast<std::size_t>(box_.w));
  row_.resize(static_cast<std::size_t>(box_.h));
  for (int x = 0; x < box_.w; ++x) col_[x] = source(x0 + x, b.x, room_w);
  for (int y = 0; y < box_.h; ++y) row_[y] = source(y0 + y, b.y, room_h);
}

bool FrameScaler::scale(SdlGraphics& frame, SDL_Surface* out, const SDL_Rect& r) {
  // In bands of rows, so that the copies of the frame it reads stay small.
  constexpr int kBandRows = 48;
  for (int y = r.y; y < r.y + r.h; y += kBandRows)
    if (!scale_band(frame, out, SDL_Rect{r.x, y, r.w, std::min(kBandRows, r.y + r.h - y)})) return false;
  return true;
}

bool FrameScaler::scale_band(SdlGraphics& frame, SDL_Surface* out, const SDL_Rect& r) {
  if (r.w <= 0 || r.h <= 0) return true;
  const int sx0 = col_[r.x - box_.x], sx1 = col_[r.x + r.w - 1 - box_.x];
  const int sy0 = row_[r.y - box_.y], sy1 = row_[r.y + r.h - 1 - box_.y];
  const int sw = sx1 - sx0 + 1, sh = sy1 - sy0 + 1;
  src_.resize(static_cast<std::size_t>(sw) * sh);
  if (!frame.read_frame(SDL_Rect{sx0, sy0, sw, sh}, src_.data(), sw * 4)) return false;

  // Straight into the window's pixels when they are laid out as the frame's
  // (32 bits, red green blue from the top; any top byte), else through a
  // conversion.
  const Uint32 format = out->format->format;
  const bool same = format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
  if (SDL_MUSTLOCK(out) && SDL_LockSurface(out) != 0) return false;
  Uint32* dst = nullptr;
  int dst_pitch = 0;
  if (same) {
    dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + r.y * out->pitch) + r.x;
    dst_pitch = out->pitch / 4;
  } else {
    dst_.resize(static_cast<std::size_t>(r.w) * r.h);
    dst = dst_.data();
    dst_pitch = r.w;
  }
  for (int y = 0; y < r.h; ++y) {
    const Uint32* from = src_.data() + static_cast<std::size_t>(row_[r.y + y - box_.y] - sy0) * sw;
    Uint32* to = dst + static_cast<std::size_t>(y) * dst_pitch;
    const int* cols = col_.data() + (r.x - box_.x);
    for (int x = 0; x < r.w; ++x) to[x] = from[cols[x] - sx0];
  }
  bool ok = true;
  if (!same) {
    auto* at = static_cast<Uint8*>(out->pixels) + r.y * out->pitch + r.x * out->format->BytesPerPixel;
    ok = SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_ARGB8888, dst_.data(), r.w * 4, format, at, out->pitch) == 0;
  }
  if (SDL_MUSTLOCK(out)) SDL_UnlockSurface(out);
  return ok;
}

bool FrameScaler::whole(SdlGraphics& frame, SDL_Surface* out) {
  SDL_FillRect(out, nullptr, SDL_MapRGB(out->format, 0, 0, 0));
  if (!frame.has_frame()) return false;
  map(out->w, out->h, frame.frame_width(), frame.frame_height());
  return scale(frame, out, box_);
}

bool FrameScaler::parts(SdlGraphics& frame, SDL_Surface* out, const std::vector<PixelRect>& parts,
                        std::vector<SDL_Rect>& drawn) {
  if (!frame.has_frame()) return false;
  map(out->w, out->h, frame.frame_width(), frame.frame_height());
  const Letterbox& b = fit_;
  for (const PixelRect& p : parts) {
    // Every output pixel whose centre lies over the part, and one more each side.
    const int x0 = std::max(box_.x, static_cast<int>(std::floor(b.x + p.x * b.scale)) - 1);
    const int y0 = std::max(box_.y, static_cast<int>(std::floor(b.y + p.y * b.scale)) - 1);
    const int x1 = std::min(box_.x + box_.w, static_cast<int>(std::ceil(b.x + (p.x + p.w) * b.scale)) + 1);
    const int y1 = std::min(box_.y + box_.h, static_cast<int>(std::ceil(b.y + (p.y + p.h) * b.scale)) + 1);
    if (x1 <= x0 || y1 <= y0) continue;
    const SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    if (!scale(frame, out, r)) return false;
    drawn.push_back(r);
  }
  return true;
}

void WindowPicture::output_size(int& w, int& h) const {
  w = h = 1;
  SDL_GetWindowSizeInPixels(window_, &w, &h);
}

Letterbox WindowPicture::letterbox(int room_w, int room_h) const {
  int w = 1, h = 1;
  output_size(w, h);
  return Letterbox::fit(w, h, room_w, room_h);
}

void WindowPicture::show_whole(SdlGraphics& frame) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return;
  scaler_.whole(frame, surface);
  SDL_UpdateWindowSurface(window_);
  last_ = surface;
  last_w_ = surface->w;
  last_h_ = surface->h;
  valid_ = frame.has_frame();
}

void WindowPicture::show_parts(SdlGraphics& frame, const std::vector<PixelRect>& parts) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return;
  if (!valid_ || surface != last_ || surface->w != last_w_ || surface->h != last_h_) {
    show_whole(frame);
    return;
  }
  drawn_.clear();
  if (!scaler_.parts(frame, surface, parts, drawn_)) {
    show_whole(frame);
    return;
  }
  if (!drawn_.empty()) SDL_UpdateWindowSurfaceRects(window_, drawn_.data(), static_cast<int>(drawn_.size()));
}

bool WindowPicture::save_png(const std::string& path) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  return surface && IMG_SavePNG(surface, path.c_str()) == 0;
}

}  // namespace ts
