// Registers the kinds of the ads subsystem.
#pragma once

namespace ts {
class KindRegistry;
void register_ads_kinds(KindRegistry& kinds);
}  // namespace ts
