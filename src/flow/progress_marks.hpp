// The marks of the child's progress on the menus' buttons: gold stars on the
// button of each item done, one for each of its steps done (obj_done_badge,
// its frame 0 one star), and on each section button
// of rm_menu a ring that fills as its section's items are done
// (obj_section_ring, shown once one is done). A mark is an instance of its
// own, created by its button's creation event just after the button; it
// keeps its place on the button's top right corner and its scale as the
// button wiggles, takes no taps and plays nothing. With nothing done there
// are no marks at all.
#pragma once

#include <string>
#include <vector>

#include "engine/instance.hpp"

namespace ts {

class KindRegistry;

inline constexpr const char* kDoneBadgeKind = "obj_done_badge";
inline constexpr const char* kSectionRingKind = "obj_section_ring";
// Frames of the ring: 0 empty, the last full (the whole section done).
inline constexpr int kRingFrames = 41;

class ButtonMark final : public Instance {
 public:
  void on_create() override { image_speed = 0; }
  void on_step() override { follow(); }

  // Puts the mark on its button's top right corner, `inset` room pixels in
  // from the button's sprite edges at rest, scaled with the button.
  void follow();
  // Still while it stands where following would put it (its button's own
  // changes are its button's to say).
  long quiet_frames() const override;

  int host = 0;
  double inset = 0;

 private:
  // Where following puts it; false without its button.
  bool place(double& px, double& py, double& sx, double& sy) const;
};

// The frame of the ring for `done` of `total` items: every item done fills
// it, a single one shows, and short of all it never looks full.
int ring_frame(size_t done, size_t total);

// The stars on an item's button, one a step done, when any step of it is done.
void mark_item_button(Instance& button, const std::string& item);
// The ring on a section's button, when one of its items is done.
void mark_section_button(Instance& button, const std::vector<std::string>& items);

void register_progress_marks(KindRegistry& kinds);

}  // namespace ts
