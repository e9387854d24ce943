/*
 * One call to the ad service for each creation, with constant codes.
 */
#include "ads/load_banner.hpp"

#include "engine/world.hpp"

namespace ts {

void LoadBanner::on_create() { world().ads().create_banner(kBannerType, kBannerSecondCode); }

}  // namespace ts
