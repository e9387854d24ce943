// Scales the room's frame into a picture of any size and pixel format:
// fitted whole, keeping its shape, centred, black bars on the sides left
// over. Smaller than the room, each picture pixel is the average of the room
// pixels under it (area filtering: outlines stay smooth, nothing flickers as
// things move); larger, it is blended from the four room pixels nearest its
// centre (bilinear); at the room's own size it is the room pixel itself.
//
// The filter is the same for the whole picture, so a part scaled alone gives
// exactly the pixels the whole picture has there: after a frame drawn again
// only in parts, only the picture pixels that read those parts are made.
// Large pictures are made in bands of rows on a few worker threads.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <SDL.h>

#include "engine/services.hpp"
#include "session/letterbox.hpp"
#include "platform/sdl/sdl_graphics.hpp"

namespace ts {

class FrameScaler {
 public:
  FrameScaler();
  ~FrameScaler();
  FrameScaler(const FrameScaler&) = delete;
  FrameScaler& operator=(const FrameScaler&) = delete;
  FrameScaler(FrameScaler&&) = delete;

  // Draws all of `out` (bars included) from the frame. False when the frame
  // cannot be read.
  bool whole(SdlGraphics& frame, SDL_Surface* out);
  // Draws again the picture pixels that read `parts` (room pixels) and adds
  // the picture rectangles it drew to `drawn`.
  bool parts(SdlGraphics& frame, SDL_Surface* out, const std::vector<PixelRect>& parts, std::vector<SDL_Rect>& drawn);

  // --- A piece at a time (a frame drawn in bands) ---
  // Sets the picture's and the room's sizes the pieces below are for.
  void fit(int out_w, int out_h, int room_w, int room_h) { map(out_w, out_h, room_w, room_h); }
  // The picture pixels that show the room.
  const SDL_Rect& box() const { return box_; }
  // Paints the letterbox's bars black.
  void bars(SDL_Surface* out) const;
  // The picture rectangle whose pixels read the room rectangle `part`; empty when none do.
  SDL_Rect reaching(const PixelRect& part) const;
  // The room rectangle that the picture rectangle `r` (inside the box) reads.
  PixelRect reads(const SDL_Rect& r) const;
  // The room rows that picture rows [y0, y1) of the box read: [first, last].
  int first_row(int y) const { return rows_.first[static_cast<std::size_t>(y - box_.y)]; }
  int last_row(int y) const { return rows_.last(y - box_.y); }
  // Draws the picture rectangle `r` (inside the box) from the frame's pixels there.
  bool draw(SdlGraphics& frame, SDL_Surface* out, const SDL_Rect& r) { return scale(frame, out, r); }

  // For each picture column (or row) in the room's box: the room columns it
  // reads and their weights, which add up to 256. Every entry has `width`
  // taps; those past its own count weigh nothing.
  struct Taps {
    int width = 1;
    int size = 0;                     // room indices there are
    std::vector<int> first;           // first room index read
    std::vector<int> count;           // room indices read
    std::vector<int> index;           // `width` room indices an entry
    std::vector<std::uint16_t> weight;  // `width` weights an entry
    std::vector<std::int16_t> wide;     // read side by side, two or three taps: an entry's weights, each four times
    // `side_by_side`: the taps are read across a row, and `wide` is laid out for them.
    void make(int out0, int out_n, double edge, double scale, int size, bool side_by_side);
    int last(int i) const { return first[static_cast<std::size_t>(i)] + count[static_cast<std::size_t>(i)] - 1; }
    // The picture indices [from, to) whose taps reach room indices [lo, hi).
    void reaching(int lo, int hi, int& from, int& to) const;
  };

 private:
  // What one worker needs for a band.
  struct Scratch {
    std::vector<Uint32> mid;
  };
  class Workers;

  // Draws the picture rectangle `r` (inside the room's box) from the frame.
  bool scale(SdlGraphics& frame, SDL_Surface* out, const SDL_Rect& r);
  bool scale_slab(SdlGraphics& frame, SDL_Surface* out, const SDL_Rect& r);
  // From the room pixels `src`, holding room column sx0 and row sy0 first, rows sw pixels apart.
  bool scale_from(const Uint32* src, int sx0, int sy0, int sw, SDL_Surface* out, const SDL_Rect& r);
  // One band of rows of `r`, from the room block `src` read for all of `r`.
  void scale_band(const SDL_Rect& band, const Uint32* src, int sx0, int sy0, int sw, Uint32* dst, int dst_pitch,
                  Scratch& s) const;
  // The taps for this picture size.
  void map(int out_w, int out_h, int room_w, int room_h);

  int out_w_ = 0, out_h_ = 0, room_w_ = 0, room_h_ = 0;
  Letterbox fit_;             // where the room lies in the picture
  SDL_Rect box_{0, 0, 0, 0};  // picture pixels that show the room
  bool same_size_ = false;    // the room's own size: pixels are copied
  Taps cols_, rows_;          // indexed from the box's left column and top row
  std::vector<Uint32> src_, dst_;
  std::vector<Scratch> scratch_;  // one a worker
  std::unique_ptr<Workers> workers_;
};

}  // namespace ts
