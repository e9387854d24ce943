// Registers the kinds of the tracing subsystem.
#pragma once

namespace ts {
class KindRegistry;
void register_tracing_kinds(KindRegistry& kinds);
}  // namespace ts
