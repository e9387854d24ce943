// Registers the kinds of the ads subsystem: the ad objects and the store
// buttons, with the build's settings unless others are given (tests).
#pragma once

#include "ads/settings.hpp"

namespace ts {
class KindRegistry;
void register_ads_kinds(KindRegistry& kinds, const AdSettings& settings = AdSettings::from_build());
}  // namespace ts
