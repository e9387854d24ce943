/*
 * Scales room frames onto a target's surface and sends the changed areas. A complete frame goes
 * through show_whole or show_parts; a frame made in bands goes through begin_pieces, then
 * draw_piece and send_pieces for each batch. Both ways share the record of the last surface, its
 * size and whether its picture still holds, which decides between a full redraw and a partial one.
 */
#include "platform/sdl/window_picture.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace ts {

void WindowTarget::size(int& w, int& h) const {
  // Preset so that a failed call still leaves a usable size.
  w = h = 1;
  SDL_GetWindowSizeInPixels(window_, &w, &h);
}

MemoryTarget::MemoryTarget(int w, int h)
    : surface_(SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, SDL_PIXELFORMAT_RGB888)) {
  if (!surface_) throw std::runtime_error(std::string("cannot make a picture in memory: ") + SDL_GetError());
}

MemoryTarget::~MemoryTarget() { SDL_FreeSurface(surface_); }

void WindowPicture::output_size(int& w, int& h) const { target_.size(w, h); }

Letterbox WindowPicture::letterbox(int room_w, int room_h) const {
  int w = 1, h = 1;
  output_size(w, h);
  return Letterbox::fit(w, h, room_w, room_h);
}

void WindowPicture::show_whole(SdlGraphics& frame) {
  SDL_Surface* surface = target_.surface();
  if (!surface) return;
  scaler_.whole(frame, surface);
  target_.update_whole();
  last_ = surface;
  last_w_ = surface->w;
  last_h_ = surface->h;
  // Without a frame the picture stays invalid, so the next show_parts draws everything again.
  valid_ = frame.has_frame();
}

void WindowPicture::show_parts(SdlGraphics& frame, const std::vector<PixelRect>& parts) {
  SDL_Surface* surface = target_.surface();
  if (!surface) return;
  if (needs_whole(surface)) {
    show_whole(frame);
    return;
  }
  drawn_.clear();
  // When the scaler cannot draw just the parts, the whole frame is drawn instead.
  if (!scaler_.parts(frame, surface, parts, drawn_)) {
    show_whole(frame);
    return;
  }
  if (!drawn_.empty()) target_.update(drawn_);
}

SDL_Surface* WindowPicture::begin_pieces(int room_w, int room_h, bool& whole) {
  SDL_Surface* surface = target_.surface();
  if (!surface) return nullptr;
  scaler_.fit(surface->w, surface->h, room_w, room_h);
  whole = needs_whole(surface);
  if (whole) {
    scaler_.bars(surface);
    last_ = surface;
    last_w_ = surface->w;
    last_h_ = surface->h;
    // Stays set until send_pieces, whose one full update also carries the bars; rectangles still
    // waiting are covered by it.
    send_whole_ = true;
    drawn_.clear();
  }
  // Set before any piece is drawn, so that a failing draw_piece can clear it and make the next
  // begin_pieces ask for everything.
  valid_ = true;
  return surface;
}

void WindowPicture::draw_piece(SdlGraphics& frame, const SDL_Rect& r) {
  // Draws on the surface begin_pieces noted, so that call must come first.
  if (!last_ || r.w <= 0 || r.h <= 0) return;
  if (!scaler_.draw(frame, last_, r)) {
    valid_ = false;  // drawn whole next time
    return;
  }
  if (!send_whole_) drawn_.push_back(r);
}

void WindowPicture::send_pieces() {
  if (send_whole_) {
    target_.update_whole();
  } else if (!drawn_.empty()) {
    target_.update(drawn_);
  }
  // Later batches of the same frame then send only their own rectangles.
  send_whole_ = false;
  drawn_.clear();
}

void WindowPicture::show_black() {
  SDL_Surface* surface = target_.surface();
  if (!surface) return;
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  target_.update_whole();
  // The black picture holds no room content, so the next frame must be drawn whole.
  valid_ = false;
}

bool WindowPicture::save_png(const std::string& path) {
  // Written beside and then renamed, so that whoever waits for the file
  // never reads it half written.
  SDL_Surface* surface = target_.surface();
  const std::string part = path + ".part";
  if (!surface || IMG_SavePNG(surface, part.c_str()) != 0) return false;
  return std::rename(part.c_str(), path.c_str()) == 0;
}

}  // namespace ts
