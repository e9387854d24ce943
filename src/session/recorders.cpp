/*
 * Turns each service call and each report from the world into one event-log record: a record is
 * opened under its kind, its fields are filled in, and write() passes it to the log. The ad calls
 * share one helper, so they all have the same shape. No sound is played and no page or ad is
 * shown. Apart from the log, the only state used is the sound listener and the ready flag, both
 * set from outside.
 */
#include "session/recorders.hpp"

namespace ts {

void RecordingAudio::play(const std::string& sound, int priority) {
  auto r = log_.record("sound");
  r["sound"] = sound;
  r["priority"] = priority;
  log_.write(r);
  // The listener is told after the record is written, so anything it logs in reply comes later. It
  // may be unset, and calling an empty std::function throws.
  if (heard_) heard_(sound);
}

void RecordingAudio::stop_all() { log_.write(log_.record("stop_sounds")); }

void RecordingSystem::open_url(const std::string& url) {
  auto r = log_.record("open_url");
  r["url"] = url;
  log_.write(r);
}

void RecordingSystem::share(const std::string& text) {
  auto r = log_.record("share");
  r["text"] = text;
  log_.write(r);
}

void RecordingDebugLog::line(const std::string& text) {
  auto r = log_.record("debug");
  r["text"] = text;
  log_.write(r);
}

// Keeps the arguments in call order: create_banner(1, 2) is logged with args [1,2], and a call
// without arguments with an empty array rather than null.
void RecordingAdService::call(const std::string& name, nlohmann::ordered_json args) {
  auto r = log_.record("ad");
  r["call"] = name;
  r["args"] = std::move(args);
  log_.write(r);
}

void RecordingAdService::initialize() { call("initialize", nlohmann::ordered_json::array()); }
void RecordingAdService::banner_unit(const std::string& id) { call("banner_unit", nlohmann::ordered_json::array({id})); }
void RecordingAdService::interstitial_unit(const std::string& id) { call("interstitial_unit", nlohmann::ordered_json::array({id})); }
void RecordingAdService::child_directed(int flag) { call("child_directed", nlohmann::ordered_json::array({flag})); }
void RecordingAdService::create_banner(int banner_type, int second_code) {
  call("create_banner", nlohmann::ordered_json::array({banner_type, second_code}));
}
void RecordingAdService::hide_banner() { call("hide_banner", nlohmann::ordered_json::array()); }
void RecordingAdService::load_interstitial() { call("load_interstitial", nlohmann::ordered_json::array()); }
// The question is logged, then answered with the flag last given to set_interstitial_ready(),
// false until then. load_interstitial() does not change it.
bool RecordingAdService::is_interstitial_loaded() {
  call("is_interstitial_loaded", nlohmann::ordered_json::array());
  return ready_;
}
void RecordingAdService::show_interstitial() { call("show_interstitial", nlohmann::ordered_json::array()); }

void RecordingObserver::room_entered(const std::string& room) {
  auto r = log_.record("room");
  r["room"] = room;
  log_.write(r);
}

void RecordingObserver::app_ended() { log_.write(log_.record("end")); }

void RecordingObserver::item_done(const std::string& item, Step step) {
  auto r = log_.record("progress");
  r["item"] = item;
  r["step"] = std::string(step_name(step));
  log_.write(r);
}

void RecordingObserver::setting_changed(const SettingChange& change) {
  auto r = log_.record("setting");
  r["name"] = change.name;
  r["value"] = change.value();
  log_.write(r);
}

void RecordingObserver::writing_judged(const std::string& item, Step step, bool accepted, double score) {
  auto r = log_.record("writing");
  r["item"] = item;
  r["step"] = std::string(step_name(step));
  // The verdict is the caller's, not worked out from the score, which is rounded for the log
  // alone.
  r["verdict"] = accepted ? "accepted" : "again";
  r["score"] = EventLog::round6(score);
  log_.write(r);
}

}  // namespace ts
