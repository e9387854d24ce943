// The headless backend's services: each writes what the app asks of the
// outside world to the event log instead of doing it.
#pragma once

#include <functional>
#include <string>

#include "engine/services.hpp"
#include "session/event_log.hpp"

namespace ts {

class RecordingAudio final : public Audio {
 public:
  explicit RecordingAudio(EventLog& log) : log_(log) {}
  void play(const std::string& sound, int priority) override;
  void stop_all() override;
  // Told the name of every sound played from now on.
  void listen(std::function<void(const std::string&)> heard) { heard_ = std::move(heard); }

 private:
  EventLog& log_;
  std::function<void(const std::string&)> heard_;
};

class RecordingSystem final : public System {
 public:
  explicit RecordingSystem(EventLog& log) : log_(log) {}
  void open_url(const std::string& url) override;
  void share(const std::string& text) override;
  OsType os_type() const override { return OsType::Linux; }

 private:
  EventLog& log_;
};

class RecordingDebugLog final : public DebugLog {
 public:
  explicit RecordingDebugLog(EventLog& log) : log_(log) {}
  void line(const std::string& text) override;

 private:
  EventLog& log_;
};

// The simulated ad service: records every call; whether an interstitial is
// loaded is what the script last said (`interstitial ready` / `none`).
class RecordingAdService final : public AdService {
 public:
  explicit RecordingAdService(EventLog& log) : log_(log) {}
  void initialize() override;
  void banner_unit(const std::string& id) override;
  void interstitial_unit(const std::string& id) override;
  void child_directed(int flag) override;
  void create_banner(int banner_type, int second_code) override;
  void hide_banner() override;
  void load_interstitial() override;
  bool is_interstitial_loaded() override;
  void show_interstitial() override;
  // Script `ad` lines are delivered by the session itself, at once.
  std::vector<EventMap> take_events() override { return {}; }
  bool events_waiting() const override { return false; }

  void set_interstitial_ready(bool ready) { ready_ = ready; }

 private:
  void call(const std::string& name, nlohmann::ordered_json args);
  EventLog& log_;
  bool ready_ = false;
};

class RecordingObserver final : public WorldObserver {
 public:
  explicit RecordingObserver(EventLog& log) : log_(log) {}
  void room_entered(const std::string& room) override;
  void app_ended() override;
  void item_done(const std::string& item, Step step) override;
  void setting_changed(const SettingChange& change) override;
  void writing_judged(const std::string& item, Step step, bool accepted, double score) override;

 private:
  EventLog& log_;
};

}  // namespace ts
