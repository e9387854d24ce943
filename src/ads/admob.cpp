#include "ads/admob.hpp"

#include <nlohmann/json.hpp>

#include "engine/world.hpp"

namespace ts {

void Admob::on_create() {
  // The unit identifiers are given only on Android; elsewhere the set-up
  // still passes them on, empty.
  std::string banner, interstitial;
  if (world().system().os_type() == OsType::Android) {
    banner = banner_id_;
    interstitial = interstitial_id_;
  }
  last_shown_frame_ = world().frame();
  AdService& ads = world().ads();
  ads.initialize();
  ads.banner_unit(banner);
  ads.interstitial_unit(interstitial);
  ads.child_directed(kChildDirected);
}

void Admob::on_async(const EventMap& map) {
  // Events of other extensions (the share sheet) pass without a trace.
  if (!map.is_object()) return;
  const auto type = map.find("type");
  if (type == map.end() || !type->is_string() || type->get_ref<const std::string&>() != kAdServiceType) return;
  // The map's text may hold bytes that are not UTF-8; they are written as
  // U+FFFD rather than stopping the frame.
  world().debug().line(kAdLogPrefix + map.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  const auto event = map.find("event");
  if (event != map.end() && event->is_string() && event->get_ref<const std::string&>() == "initialize")
    world().ads().load_interstitial();
}

bool Admob::interstitial_due() const {
  // Counted in frames run, so time spent away from the app is not play.
  return world().frame() - last_shown_frame_ >= static_cast<long>(interval_seconds_) * world().room_speed();
}

void Admob::interstitial_shown() { last_shown_frame_ = world().frame(); }

}  // namespace ts
