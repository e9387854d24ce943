// What a window shows: the room's frame scaled to fit whole, keeping its
// shape, centred, with black bars on the sides left over. The first picture,
// and any after the window's surface changed, is sent whole; after that only
// the parts of the room that a frame drew again are scaled and sent, so a
// drag across the canvas costs the brush's path rather than the screen.
//
// The scaling takes each output pixel from the room pixel under its centre,
// by one mapping for the whole picture: a part scaled alone gives exactly the
// pixels the whole picture has there.
#pragma once

#include <string>
#include <vector>

#include <SDL.h>

#include "engine/services.hpp"
#include "platform/sdl/letterbox.hpp"
#include "platform/sdl/sdl_graphics.hpp"

namespace ts {

// Scales a frame, or parts of it, into a surface of any size and format.
class FrameScaler {
 public:
  // Draws all of `out` (bars included) from the frame. False when the frame
  // cannot be read.
  bool whole(SdlGraphics& frame, SDL_Surface* out);
  // Draws again the output pixels that show `parts` (room pixels) and adds
  // the output rectangles it drew to `drawn`.
  bool parts(SdlGraphics& frame, SDL_Surface* out, const std::vector<PixelRect>& parts, std::vector<SDL_Rect>& drawn);

 private:
  // Draws the output rectangle `r` (inside the room's box) from the frame.
  bool scale(SdlGraphics& frame, SDL_Surface* out, const SDL_Rect& r);
  bool scale_band(SdlGraphics& frame, SDL_Surface* out, const SDL_Rect& r);
  // The mapping from output columns and rows to room ones, for this output.
  void map(int out_w, int out_h, int room_w, int room_h);

  int out_w_ = 0, out_h_ = 0, room_w_ = 0, room_h_ = 0;
  Letterbox fit_;             // where the room lies in the output
  SDL_Rect box_{0, 0, 0, 0};  // output pixels that show the room
  std::vector<int> col_, row_;  // room column / row of each output column / row
  std::vector<Uint32> src_, dst_;
};

class WindowPicture {
 public:
  explicit WindowPicture(SDL_Window* window) : window_(window) {}
  // The size of the window's picture in pixels.
  void output_size(int& w, int& h) const;
  // Where a room of this size lies in the window's picture now.
  Letterbox letterbox(int room_w, int room_h) const;
  // Shows the whole frame.
  void show_whole(SdlGraphics& frame);
  // Shows the parts of the frame that changed; all of it when the window's
  // picture is not known to hold the rest.
  void show_parts(SdlGraphics& frame, const std::vector<PixelRect>& parts);
  // The window's picture must be sent whole next time (it was exposed).
  void invalidate() { valid_ = false; }
  // Writes what the window shows (bars included) as a PNG.
  bool save_png(const std::string& path);

 private:
  SDL_Window* window_;
  FrameScaler scaler_;
  SDL_Surface* last_ = nullptr;  // the window surface last drawn on
  int last_w_ = 0, last_h_ = 0;
  bool valid_ = false;
  std::vector<SDL_Rect> drawn_;
};

}  // namespace ts
