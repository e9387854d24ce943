#include "tracing/register.hpp"

#include "engine/kind.hpp"

namespace ts {

void register_tracing_kinds(KindRegistry& /*kinds*/) {}

}  // namespace ts
