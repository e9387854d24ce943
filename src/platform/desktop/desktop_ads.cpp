#include "platform/desktop/desktop_ads.hpp"

#include <nlohmann/json.hpp>

namespace ts {

void DesktopAdService::initialize() {
  // The service starts once per run; a second set-up finds it running.
  if (started_) return;
  started_ = true;
  pending_.push_back(EventMap{{"type", "AdMob"}, {"event", "initialize"}});
}

std::vector<EventMap> DesktopAdService::take_events() {
  std::vector<EventMap> out;
  out.swap(pending_);
  return out;
}

}  // namespace ts
