// The ad service of the desktop build. A desktop has no mobile ad network, so
// this service shows nothing and never has an interstitial ready; it answers
// the set-up as a real service would, with one "initialize" event after the
// first initialize(), so the app runs through the same code as on a phone.
// The windowed loop takes its events between frames:
//   for (const EventMap& e : ads.take_events()) world.deliver_async(e);
#pragma once

#include <vector>

#include "engine/services.hpp"

namespace ts {

class DesktopAdService final : public AdService {
 public:
  void initialize() override;
  void banner_unit(const std::string&) override {}
  void interstitial_unit(const std::string&) override {}
  void child_directed(int) override {}
  void create_banner(int, int) override {}
  void hide_banner() override {}
  void load_interstitial() override {}
  bool is_interstitial_loaded() override { return false; }
  void show_interstitial() override {}
  std::vector<EventMap> take_events() override;

 private:
  bool started_ = false;
  std::vector<EventMap> pending_;
};

}  // namespace ts
