#include "engine/layout.hpp"

#include <algorithm>

namespace ts {

namespace {

// The index of `value` in `table`, appended when it is not there yet. A room
// places a few kinds from a file or two with a few sets of options, so the
// tables stay short.
template <typename T>
std::uint32_t index_in(std::vector<T>& table, const T& value) {
  const auto it = std::find(table.begin(), table.end(), value);
  if (it != table.end()) return static_cast<std::uint32_t>(it - table.begin());
  table.push_back(value);
  return static_cast<std::uint32_t>(table.size() - 1);
}

}  // namespace

void Layout::push_back(const Placement& p) {
  std::uint32_t options = kNoOptions;
  if (p.sprite || p.depth || p.xscale || p.yscale || p.angle || p.image_index || p.visible) {
    options = index_in(options_, Options{p.sprite, p.depth, p.xscale, p.yscale, p.angle, p.image_index, p.visible});
  }
  entries_.push_back({p.x, p.y, index_in(kinds_, p.kind), index_in(files_, p.file), p.line, options});
}

Placement Layout::operator[](std::size_t i) const {
  const Entry& e = entries_[i];
  Placement p{.kind = kinds_[e.kind], .x = e.x, .y = e.y, .file = files_[e.file], .line = e.line};
  if (e.options != kNoOptions) {
    const Options& o = options_[e.options];
    p.sprite = o.sprite;
    p.depth = o.depth;
    p.xscale = o.xscale;
    p.yscale = o.yscale;
    p.angle = o.angle;
    p.image_index = o.image_index;
    p.visible = o.visible;
  }
  return p;
}

void Layout::shrink_to_fit() {
  entries_.shrink_to_fit();
  kinds_.shrink_to_fit();
  files_.shrink_to_fit();
  options_.shrink_to_fit();
}

}  // namespace ts
