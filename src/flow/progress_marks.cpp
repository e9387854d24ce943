/*
 * Puts progress marks on menu buttons and keeps them aligned. The two mark functions leave a
 * button without progress bare; otherwise add_mark creates the instance, ties it to the button by
 * id and places it, and the caller sets its frame. After that each step recomputes the place from
 * the button's current position and scale.
 */
#include "flow/progress_marks.hpp"

#include <algorithm>
#include <cmath>

#include "engine/kind.hpp"
#include "engine/world.hpp"

namespace ts {

namespace {

// How far each mark sits in from its button's corner: the star and the ring
// overlap the corner a little, like a sticker.
constexpr double kStarInset = 12;
constexpr double kRingInset = 52;

ButtonMark* add_mark(Instance& button, const char* kind, double inset) {
  World& w = button.world();
  // The cast relies on both mark kinds being registered as ButtonMark; the lower depth puts the
  // mark in front of its button.
  auto* mark = static_cast<ButtonMark*>(w.create(kind, button.x, button.y, button.depth - 1));
  mark->host = button.id();
  mark->inset = inset;
  // place() reads host and inset, so both must be set first.
  mark->follow();
  return mark;
}

}  // namespace

// Looks the button up by id on each call; when it returns false the outputs are untouched, so
// follow() leaves the mark where it was.
bool ButtonMark::place(double& px, double& py, double& sx, double& sy) const {
  const Instance* button = nullptr;
  for (const Instance* inst : world().instances())
    if (inst->id() == host) button = inst;
  if (!button || !button->sprite) return false;
  // With width 100, xorigin 50 and inset 12, dx is 38; at xscale 1.05 the mark sits 39.9 right of
  // button->x.
  const double dx = button->sprite->width - button->sprite->xorigin - inset;
  const double dy = inset - button->sprite->yorigin;
  px = button->x + dx * button->xscale;
  py = button->y + dy * button->yscale;
  sx = button->xscale;
  sy = button->yscale;
  return true;
}

void ButtonMark::follow() { place(x, y, xscale, yscale); }

long ButtonMark::quiet_frames() const {
  double px = x, py = y, sx = xscale, sy = yscale;
  place(px, py, sx, sy);
  // Exact comparison works because follow() stored the results of this same calculation.
  return px == x && py == y && sx == xscale && sy == yscale ? kQuietForever : 0;
}

int ring_frame(size_t done, size_t total) {
  const int last = kRingFrames - 1;
  if (done == 0 || total == 0) return 0;
  if (done >= total) return last;
  const int frame = static_cast<int>(std::lround(static_cast<double>(done) * last / static_cast<double>(total)));
  // Of 100 items, 1 done rounds to 0 and is raised to 1; 99 done rounds to 40 and is held at 39.
  return std::clamp(frame, 1, last - 1);
}

void mark_item_button(Instance& button, const std::string& item) {
  const auto& items = button.world().progress().items();
  const auto it = items.find(item);
  if (it == items.end() || it->second.none()) return;
  // Frame 0 is one star, the trace alone; each further step done adds one.
  add_mark(button, kDoneBadgeKind, kStarInset)->image_index = static_cast<double>(it->second.count() - 1);
}

void mark_section_button(Instance& button, const std::vector<std::string>& items) {
  const ProgressStore& progress = button.world().progress();
  const auto done = static_cast<size_t>(
      std::count_if(items.begin(), items.end(), [&](const std::string& item) { return progress.done(item); }));
  if (done == 0) return;
  add_mark(button, kSectionRingKind, kRingInset)->image_index = ring_frame(done, items.size());
}

void register_progress_marks(KindRegistry& kinds) {
  kinds.add_class<ButtonMark>(kDoneBadgeKind, "spr_done_badge");
  kinds.add_class<ButtonMark>(kSectionRingKind, "spr_section_ring");
}

}  // namespace ts
