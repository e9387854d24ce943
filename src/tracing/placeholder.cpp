#include "tracing/placeholder.hpp"

#include <string>

#include "engine/world.hpp"
#include "tracing/step_check.hpp"

namespace ts::tracing {

void Placeholder::on_create() {
  depth = depth_;
  // Where the child writes there is nothing to trace; gone so, it creates no star.
  if (!checkpoints_here(world())) destroy();
}

void Placeholder::on_destroy() {
  if (checkpoints_here(world())) world().create(creates_.get(world()), x, y);
}

}  // namespace ts::tracing
