#include "ads/register.hpp"

#include "engine/kind.hpp"

namespace ts {

void register_ads_kinds(KindRegistry& /*kinds*/) {}

}  // namespace ts
