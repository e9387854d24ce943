// obj_refresh_btn, the Refresh button that obj_tracer creates beside Next:
// a counted wiggle button at depth -15 that restarts the room 25 frames
// after an accepted tap.
#pragma once

#include "flow/wiggle_button.hpp"

namespace ts {

inline constexpr const char* kRefreshButtonKind = "obj_refresh_btn";

class RefreshButton final : public WiggleButton {
 public:
  RefreshButton() : WiggleButton(Wiggle::Form::Counted) {}
  void on_create() override;

 protected:
  void act() override;
};

}  // namespace ts
