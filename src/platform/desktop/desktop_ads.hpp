// The ad service of the desktop build. A desktop has no mobile ad network, so
// this service shows nothing and never has an interstitial ready; it answers
// the set-up as a real service would, with one "initialize" event after the
// first initialize(), so the app runs through the same code as on a phone.
// The windowed loop takes its events between frames:
//   for (const EventMap& e : ads.take_events()) world.deliver_async(e);
#pragma once

#include <vector>

#include "engine/null_services.hpp"

namespace ts {

// Every call but initialize() does nothing, as in the null service.
class DesktopAdService final : public NullAdService {
 public:
  void initialize() override;
  std::vector<EventMap> take_events() override;
  bool events_waiting() const override { return !pending_.empty(); }

 private:
  bool started_ = false;
  std::vector<EventMap> pending_;
};

}  // namespace ts
