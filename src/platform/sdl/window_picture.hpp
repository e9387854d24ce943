// What a window shows: the room's frame scaled to fit whole (FrameScaler).
// The first picture, and any after the picture's surface changed, is sent
// whole; after that only the parts of the room that a frame drew again are
// scaled and sent, so a drag across the canvas costs the brush's path rather
// than the screen. The picture goes to a target: the window's own surface,
// or one in memory of a window's size, on which headless runs that render
// show their frames the same way.
#pragma once

#include <string>
#include <vector>

#include <SDL.h>

#include "engine/services.hpp"
#include "platform/sdl/frame_scaler.hpp"
#include "session/letterbox.hpp"
#include "platform/sdl/sdl_graphics.hpp"

namespace ts {

// Where a picture is drawn and how it is sent to the screen.
class PictureTarget {
 public:
  virtual ~PictureTarget() = default;
  // The surface to draw on now, or null when there is none.
  virtual SDL_Surface* surface() = 0;
  // Sends all of the surface, or only these rectangles of it.
  virtual void update_whole() = 0;
  virtual void update(const std::vector<SDL_Rect>& rects) = 0;
  // The picture's size in pixels.
  virtual void size(int& w, int& h) const = 0;
};

// A window's surface (SDL's window framebuffer, in the window's pixels).
class WindowTarget final : public PictureTarget {
 public:
  explicit WindowTarget(SDL_Window* window) : window_(window) {}
  SDL_Surface* surface() override { return SDL_GetWindowSurface(window_); }
  void update_whole() override { SDL_UpdateWindowSurface(window_); }
  void update(const std::vector<SDL_Rect>& rects) override {
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
  }
  void size(int& w, int& h) const override;

 private:
  SDL_Window* window_;
};

// A picture in memory the size of a window; nothing is sent anywhere.
class MemoryTarget final : public PictureTarget {
 public:
  // Throws std::runtime_error when the surface cannot be made.
  MemoryTarget(int w, int h);
  ~MemoryTarget() override;
  MemoryTarget(const MemoryTarget&) = delete;
  MemoryTarget& operator=(const MemoryTarget&) = delete;
  SDL_Surface* surface() override { return surface_; }
  void update_whole() override {}
  void update(const std::vector<SDL_Rect>&) override {}
  void size(int& w, int& h) const override { w = surface_->w, h = surface_->h; }

 private:
  SDL_Surface* surface_;
};

class WindowPicture {
 public:
  explicit WindowPicture(PictureTarget& target) : target_(target) {}
  // The size of the picture in pixels.
  void output_size(int& w, int& h) const;
  // Where a room of this size lies in the picture now.
  Letterbox letterbox(int room_w, int room_h) const;
  // Shows the whole frame.
  void show_whole(SdlGraphics& frame);
  // Shows the parts of the frame that changed; all of it when the window's
  // picture is not known to hold the rest.
  void show_parts(SdlGraphics& frame, const std::vector<PixelRect>& parts);
  // The picture must be sent whole next time (a window was exposed).
  void invalidate() { valid_ = false; }
  // Writes the picture (bars included) as a PNG, whole or not at all.
  bool save_png(const std::string& path);

  // --- Made a piece at a time (a frame drawn in bands) ---
  // The surface to draw on, with the scaler fitted to it; `whole` is set
  // when all of it must be drawn (a new surface or size, or a lost picture).
  SDL_Surface* begin_pieces(int room_w, int room_h, bool& whole);
  FrameScaler& scaler() { return scaler_; }
  // Draws the picture rectangle `r` from the frame's pixels now there.
  void draw_piece(SdlGraphics& frame, const SDL_Rect& r);
  // Sends what was drawn since the last send.
  void send_pieces();
  // Shows the picture black (nothing drawn yet).
  void show_black();

 private:
  // Whether all of `surface` must be drawn: it is not the surface last drawn
  // on, or not at its size, or the picture on it was lost.
  bool needs_whole(const SDL_Surface* surface) const {
    return !valid_ || surface != last_ || surface->w != last_w_ || surface->h != last_h_;
  }

  PictureTarget& target_;
  FrameScaler scaler_;
  SDL_Surface* last_ = nullptr;  // the surface last drawn on
  int last_w_ = 0, last_h_ = 0;
  bool valid_ = false;
  bool send_whole_ = false;
  std::vector<SDL_Rect> drawn_;
};

}  // namespace ts
