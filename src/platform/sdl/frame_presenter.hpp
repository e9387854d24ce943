// The way a frame goes from the world to a picture, the same for the window
// and for headless runs that render: the world draws through the damage
// tracker (FrameDamage) into the frame (SdlGraphics), which draws again only
// what changed; after each frame the parts it drew are noted, and a present
// scales all those noted since the last present into the picture and sends
// them (WindowPicture).
#pragma once

#include <vector>

#include "engine/frame_damage.hpp"
#include "platform/sdl/sdl_graphics.hpp"
#include "platform/sdl/window_picture.hpp"

namespace ts {

class FramePresenter {
 public:
  FramePresenter(SdlGraphics& frame, PictureTarget& target) : frame_(frame), damage_(frame), picture_(target) {}

  // What the world draws through.
  FrameDamage& damage() { return damage_; }
  SdlGraphics& frame() { return frame_; }
  WindowPicture& picture() { return picture_; }

  // Notes what the frame that just ended drew; true when it drew anything.
  bool frame_ended();
  // Shows what the frames drew since the last present; nothing when they drew nothing.
  void present();

 private:
  SdlGraphics& frame_;
  FrameDamage damage_;
  WindowPicture picture_;
  std::vector<PixelRect> unshown_;  // parts drawn since the picture last showed the frame
  bool unshown_whole_ = false;
  bool drew_ = false;
};

}  // namespace ts
