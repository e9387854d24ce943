#include "session/session_services.hpp"

#include <cassert>

#include "engine/null_services.hpp"

namespace ts {

namespace {

// The service a session uses: the mode's own, its record in the log, or both.
template <class Service, class Recorder, class Tee>
Service* wire(Service* real, EventLog* log, std::optional<Recorder>& recorder, std::optional<Tee>& tee) {
  if (!log) return real;
  recorder.emplace(*log);
  if (!real) return &*recorder;
  tee.emplace(*real, *recorder);
  return &*tee;
}

}  // namespace

SessionServices::SessionServices(EventLog* log, ModeServices mode) {
  services_.audio = wire(mode.audio, log, log_audio_, tee_audio_);
  services_.system = wire(mode.system, log, log_system_, tee_system_);
  services_.ads = wire(mode.ads, log, log_ads_, tee_ads_);
  services_.observer = wire(mode.observer, log, log_observer_, tee_observer_);
  services_.debug = wire(mode.debug, log, log_debug_, tee_debug_);
  notice_ = std::move(mode.notice);
  assert(services_.audio && services_.system && services_.ads && services_.debug);
  services_.graphics = mode.graphics;
  clock_ = mode.seed ? Clock(*mode.seed) : Clock();
  services_.clock = &clock_;
  if (mode.progress) progress_ = mode.progress([this](const std::string& text) { notice(text); });
  if (!progress_) progress_ = std::make_unique<MemoryProgress>();
  services_.progress = progress_.get();
  if (mode.settings) settings_ = mode.settings([this](const std::string& text) { notice(text); });
  if (!settings_) settings_ = std::make_unique<MemorySettings>();
  services_.settings = settings_.get();
}

void SessionServices::notice(const std::string& text) {
  if (log_debug_) log_debug_->line(text);
  if (notice_) {
    notice_(text);
  } else if (!log_debug_) {
    services_.debug->line(text);
  }
}

}  // namespace ts
