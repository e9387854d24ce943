#include "session/session_services.hpp"

#include <stdexcept>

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
  // Without a log nothing stands in for a service the mode has not.
  for (const auto& [given, name] : {std::pair<const void*, const char*>{services_.audio, "audio"},
                                    {services_.system, "system"}, {services_.ads, "ad service"},
                                    {services_.debug, "debug output"}})
    if (!given) throw std::invalid_argument(std::string("a session without an event log was given no ") + name);
  // A mode that draws nothing says so with no graphics: it gets the null one.
  services_.graphics = mode.graphics ? mode.graphics : &null_graphics_;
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
