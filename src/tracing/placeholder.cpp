/*
 * Replaces a removed instance with the kind it names, at the same x and y.
 */
#include "tracing/placeholder.hpp"

#include <string>

#include "engine/world.hpp"

namespace ts::tracing {

void Placeholder::on_destroy() { world().create(std::string(creates_), x, y); }

}  // namespace ts::tracing
