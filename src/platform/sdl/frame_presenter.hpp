// The way a frame goes from the world to a picture, the same for the window
// and for headless runs that render: the world draws through the damage
// tracker (FrameDamage) into the frame (SdlGraphics), which draws again only
// what changed; after each frame the parts it drew are noted, and a present
// scales all those noted since the last present into the picture and sends
// them (WindowPicture).
//
// Drawn in bands, the frame keeps no image of the whole room: each frame is
// drawn a band of rows at a time, each band only within the parts that the
// picture pixels to be made again read (the changed parts, widened by what
// the scaling filter reads around them), and scaled into the picture at
// once. The picture pixels are the same as from a whole frame.
#pragma once

#include <memory>
#include <vector>

#include "engine/frame_damage.hpp"
#include "platform/sdl/sdl_graphics.hpp"
#include "platform/sdl/window_picture.hpp"

namespace ts {

class FramePresenter {
 public:
  // `in_bands`: the frame is drawn in bands (`frame` made by make_banded_sdl_graphics).
  FramePresenter(SdlGraphics& frame, PictureTarget& target, bool in_bands = false);
  ~FramePresenter();
  FramePresenter(const FramePresenter&) = delete;
  FramePresenter& operator=(const FramePresenter&) = delete;

  // What the world draws through.
  FrameDamage& damage() { return damage_; }
  SdlGraphics& frame() { return frame_; }
  WindowPicture& picture() { return picture_; }

  // Notes what the frame that just ended drew; true when it drew anything.
  bool frame_ended();
  // Shows what the frames drew since the last present; nothing when they drew nothing.
  void present();
  // Shows the whole picture again (the window was exposed or resized).
  void show_whole();

  // Room rows a band holds (more when a drawing that must not be cut is taller).
  static constexpr int kBandRows = 96;

 private:
  class Bands;

  SdlGraphics& frame_;
  FrameDamage damage_;
  WindowPicture picture_;
  std::unique_ptr<Bands> bands_;
  std::vector<PixelRect> unshown_;  // parts drawn since the picture last showed the frame
  bool unshown_whole_ = false;
  bool drew_ = false;
};

}  // namespace ts
