// obj_parents_btn: the main menu's way into the parents' corner (rm_parents),
// a small gear in a spot where no button of any screen stands, so that a
// child who taps where a button was on the last screen does not land on it.
// A one-shot wiggle button whose action opens the parental gate; only an
// adult's answer leads on. The gate is asked for always, whatever the
// build's setting for the store buttons.
#pragma once

#include "flow/wiggle_button.hpp"

namespace ts {

inline constexpr const char* kParentsButtonKind = "obj_parents_btn";

class ParentsButton final : public WiggleButton {
 protected:
  void act() override;
};

}  // namespace ts
