/*
 * Gathers what frames drew until a present, so several frames can share one.
 */
#include "platform/sdl/frame_presenter.hpp"

namespace ts {

bool FramePresenter::frame_ended() {
  if (!damage_.drew_last_frame()) return false;
  drew_ = true;
  if (damage_.drew_whole()) unshown_whole_ = true;
  const auto& parts = damage_.damage();
  unshown_.insert(unshown_.end(), parts.begin(), parts.end());
  return true;
}

void FramePresenter::present() {
  if (!drew_) return;
  // One whole redraw since the last present makes the list of parts irrelevant.
  if (unshown_whole_) {
    picture_.show_whole(frame_);
  } else {
    picture_.show_parts(frame_, unshown_);
  }
  unshown_.clear();
  unshown_whole_ = false;
  drew_ = false;
}

}  // namespace ts
