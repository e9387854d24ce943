// obj_zero: shows frame 0 while the trace of the room is incomplete and
// frame 1 once it is complete (the app-wide `traced`, 0 before any tracer).
#pragma once

#include "engine/instance.hpp"

namespace ts::tracing {

class Zero final : public Instance {
 public:
  void on_create() override { image_speed = 0; }
  void on_step() override;
};

}  // namespace ts::tracing
