// Registers the kinds of the spelling subsystem.
#pragma once

namespace ts {
class KindRegistry;
void register_spelling_kinds(KindRegistry& kinds);
}  // namespace ts
