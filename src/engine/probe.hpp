// What an instance can state about itself to a checker outside the app (the
// headless monkey), which knows no app kinds: the bounds its scales must keep
// right now, and its own numeric variables by name. A kind opts in by also
// deriving from Probe; the checker finds it with dynamic_cast.
#pragma once

#include <optional>
#include <string_view>

namespace ts {

struct ScaleBounds {
  double low = 0;
  double high = 0;
};

class Probe {
 public:
  virtual ~Probe() = default;
  // The range both scales must lie in during this frame, or nothing when no
  // bound applies (at rest, or animating from a shape other than rest).
  virtual std::optional<ScaleBounds> scale_bounds() const { return std::nullopt; }
  // One of the instance's own numeric variables (`scroll`, `wiggle`, ...),
  // or nothing when the kind has no variable of that name.
  virtual std::optional<double> variable(std::string_view /*name*/) const { return std::nullopt; }
};

// The probe of an instance, or null when its kind states nothing.
template <class I>
const Probe* probe_of(const I& instance) {
  return dynamic_cast<const Probe*>(&instance);
}

}  // namespace ts
