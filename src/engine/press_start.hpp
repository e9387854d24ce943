// Whether a release over an element ends a press that began on it. The
// element notes the press in its left-press event; a release over it is then
// a tap only while the pointer's current press is still that one. So a
// stroke that began elsewhere (on the tracing canvas, on another button) and
// is let go over the element is no tap of it, while a press that began on it,
// slid a little and was let go on it still is.
#pragma once

#include "engine/pointer.hpp"

namespace ts {

class PressStart {
 public:
  // In the element's left-press event.
  void note(const Pointer& pointer) { press_ = pointer.presses; }
  // In its left-release event: whether the press being released began on it.
  bool began_here(const Pointer& pointer) const { return press_ == pointer.presses; }

 private:
  long press_ = -1;  // no press yet
};

}  // namespace ts
