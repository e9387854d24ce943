// obj_write_btn, the write button: a pencil that the tracer brings up with
// Next and Refresh when the celebration of an item's trace or guided step
// ends, and that leads to the same item's next step (from the trace to
// writing over the guide, from there to writing alone). A counted wiggle
// button at depth -15, as Next and Refresh are: it refuses taps through its
// first wiggle and acts 25 frames after an accepted tap.
#pragma once

#include "flow/wiggle_button.hpp"

namespace ts {
class KindRegistry;
}

namespace ts::tracing {

class WriteButton final : public WiggleButton {
 public:
  WriteButton() : WiggleButton(Wiggle::Form::Counted) {}
  void on_create() override;

 protected:
  void act() override;
};

void register_write_button(KindRegistry& kinds);

}  // namespace ts::tracing
