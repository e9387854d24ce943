// obj_dot: an invisible checkpoint, removed by the first stroke segment that
// has a sample over it.
#pragma once

#include "engine/instance.hpp"
#include "tracing/stroke.hpp"

namespace ts::tracing {

inline constexpr double kDotDepth = -1;

class Dot final : public Instance {
 public:
  void on_create() override;
  void on_step() override;

 private:
  // False when no sample of this frame's segment can be over the dot.
  bool reachable(const Pointer& p);
  StrokeFollower stroke_;
};

}  // namespace ts::tracing
