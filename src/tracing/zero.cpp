/*
 * Copies the global that the tracer sets on completion into image_index each step.
 */
#include "tracing/zero.hpp"

#include <string>

#include "engine/world.hpp"
#include "tracing/kinds.hpp"

namespace ts::tracing {

void Zero::on_step() { image_index = world().global(std::string(kTraced)); }

}  // namespace ts::tracing
