/*
 * One call to the ad service for each creation; nothing is kept.
 */
#include "ads/hide_banner.hpp"

#include "engine/world.hpp"

namespace ts {

void HideBanner::on_create() { world().ads().hide_banner(); }

}  // namespace ts
