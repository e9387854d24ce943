// The services of a session, wired the same way for the windowed and the
// headless mode. Each mode brings what it really has (the window its sound,
// system and ad service; the headless run nothing but perhaps a renderer);
// with an event log, every call to the outside is also written to the log,
// and a service the mode does not have is the log's record alone.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/null_services.hpp"
#include "engine/services.hpp"
#include "session/event_log.hpp"
#include "session/recorders.hpp"
#include "session/tee_services.hpp"

namespace ts {

// Makes the store of the child's progress; `notice` takes what the store
// has to tell the user (a damaged file set aside, a disk that refuses it).
using ProgressMaker = std::function<std::unique_ptr<ProgressStore>(std::function<void(const std::string&)> notice)>;
// Makes the store of the parents' settings, likewise.
using SettingsMaker = std::function<std::unique_ptr<SettingsStore>(std::function<void(const std::string&)> notice)>;

// What a mode supplies. A null service is one the mode has not: the event
// log's recorder stands in for it, so the mode must then keep a log.
struct ModeServices {
  Audio* audio = nullptr;
  System* system = nullptr;
  AdService* ads = nullptr;
  Graphics* graphics = nullptr;  // null: nothing is drawn
  DebugLog* debug = nullptr;     // where debug lines go (with a log, as well as to the log)
  // Where a notice goes (what the user should hear of even with the debug
  // output quiet: the progress file set aside); null: to the debug output.
  std::function<void(const std::string&)> notice;
  WorldObserver* observer = nullptr;  // the mode's own observer, told after the log
  std::optional<std::uint64_t> seed;  // fixed seed for every "seed from the clock"; none: the time
  ProgressMaker progress;             // null: progress is kept for the run only
  SettingsMaker settings;             // null: the defaults, kept for the run only
};

class SessionServices {
 public:
  // `log` may be null (a window run without --log); it must outlive this.
  SessionServices(EventLog* log, ModeServices mode);
  SessionServices(const SessionServices&) = delete;
  SessionServices& operator=(const SessionServices&) = delete;

  const Services& services() const { return services_; }
  // Says a notice: the log's `debug` record when there is a log, and the
  // mode's notice (or, without one and without a log, its debug output).
  void notice(const std::string& text);
  // The log's simulated ad service, which the headless script drives; null
  // without a log.
  RecordingAdService* recorded_ads() { return log_ads_ ? &*log_ads_ : nullptr; }
  // The log's record of the sounds played; null without a log.
  RecordingAudio* recorded_audio() { return log_audio_ ? &*log_audio_ : nullptr; }

 private:
  std::optional<RecordingAudio> log_audio_;
  std::optional<RecordingSystem> log_system_;
  std::optional<RecordingDebugLog> log_debug_;
  std::optional<RecordingAdService> log_ads_;
  std::optional<RecordingObserver> log_observer_;
  std::optional<TeeAudio> tee_audio_;
  std::optional<TeeSystem> tee_system_;
  std::optional<TeeAdService> tee_ads_;
  std::optional<TeeDebugLog> tee_debug_;
  std::function<void(const std::string&)> notice_;
  std::optional<TeeObserver> tee_observer_;
  Clock clock_;
  std::unique_ptr<ProgressStore> progress_;
  std::unique_ptr<SettingsStore> settings_;
  NullGraphics null_graphics_;
  Services services_;
};

}  // namespace ts
