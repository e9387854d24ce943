// Services that do two things: the real one, and the event log's record of
// it (`--log` in the windowed mode writes what a headless run would). The
// log hears of each call first.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/services.hpp"

namespace ts {

// Owns neither service: both are held by reference and must outlive it, as with the other tees
// here. Because the log goes first, a sound is on record even if the real call never returns.
class TeeAudio final : public Audio {
 public:
  // Both parameters have the same type, so swapped arguments would still compile: the real service
  // is first, the log second.
  TeeAudio(Audio& real, Audio& log) : real_(real), log_(log) {}
  void play(const std::string& sound, int priority) override {
    log_.play(sound, priority);
    real_.play(sound, priority);
  }
  void stop_all() override {
    log_.stop_all();
    real_.stop_all();
  }

 private:
  Audio& real_;
  Audio& log_;
};

// Notices do not pass through here. SessionServices::notice() writes to the log's recorder itself,
// so with a log they reach the real debug output only if the mode's own notice sends them there.
class TeeDebugLog final : public DebugLog {
 public:
  TeeDebugLog(DebugLog& real, DebugLog& log) : real_(real), log_(log) {}
  void line(const std::string& text) override {
    log_.line(text);
    real_.line(text);
  }

 private:
  DebugLog& real_;
  DebugLog& log_;
};

class TeeSystem final : public System {
 public:
  TeeSystem(System& real, System& log) : real_(real), log_(log) {}
  void open_url(const std::string& url) override {
    log_.open_url(url);
    real_.open_url(url);
  }
  void share(const std::string& text) override {
    log_.share(text);
    real_.share(text);
  }
  // Answered by the real system alone and not logged; the log's recorder would say Linux on any
  // platform.
  OsType os_type() const override { return real_.os_type(); }

 private:
  System& real_;
  System& log_;
};

// Logs each call with the real service's answer: the one the app acts on.
class TeeAdService final : public AdService {
 public:
  TeeAdService(AdService& real, AdService& log) : real_(real), log_(log) {}
  void initialize() override { both([](AdService& a) { a.initialize(); }); }
  void banner_unit(const std::string& id) override { both([&](AdService& a) { a.banner_unit(id); }); }
  void interstitial_unit(const std::string& id) override { both([&](AdService& a) { a.interstitial_unit(id); }); }
  void child_directed(int flag) override { both([&](AdService& a) { a.child_directed(flag); }); }
  void create_banner(int type, int code) override { both([&](AdService& a) { a.create_banner(type, code); }); }
  void hide_banner() override { both([](AdService& a) { a.hide_banner(); }); }
  void load_interstitial() override { both([](AdService& a) { a.load_interstitial(); }); }
  // Not done through both(), which returns nothing. The log is asked only for the sake of the
  // record: its answer, the recorder's ready flag, is dropped.
  bool is_interstitial_loaded() override {
    log_.is_interstitial_loaded();
    return real_.is_interstitial_loaded();
  }
  void show_interstitial() override { both([](AdService& a) { a.show_interstitial(); }); }
  // Taken from the real service alone and not logged. events_waiting() must ask the same service,
  // or Session::quiet_frames() could report quiet frames while events wait.
  std::vector<EventMap> take_events() override { return real_.take_events(); }
  bool events_waiting() const override { return real_.events_waiting(); }

 private:
  // The callable runs twice, the log's turn first, so it must not move from what it captures; the
  // lambdas above capture their arguments by reference.
  template <class Fn>
  void both(Fn&& fn) {
    fn(log_);
    fn(real_);
  }
  AdService& real_;
  AdService& log_;
};

// Tells the log, then the mode's own observer.
class TeeObserver final : public WorldObserver {
 public:
  // The mode's observer stands where the other tees take the real service, so that wire() can
  // build each of them with the same (real, recorder) call.
  TeeObserver(WorldObserver& mode, WorldObserver& log) : mode_(mode), log_(log) {}
  void room_entered(const std::string& room) override {
    // Whatever the mode's observer does in reply, further logged calls included, comes after this
    // record.
    log_.room_entered(room);
    mode_.room_entered(room);
  }
  void app_ended() override {
    log_.app_ended();
    mode_.app_ended();
  }
  void item_done(const std::string& item, Step step) override {
    log_.item_done(item, step);
    mode_.item_done(item, step);
  }
  void setting_changed(const SettingChange& change) override {
    log_.setting_changed(change);
    mode_.setting_changed(change);
  }
  void writing_judged(const std::string& item, Step step, bool accepted, double score) override {
    log_.writing_judged(item, step, accepted, score);
    mode_.writing_judged(item, step, accepted, score);
  }

 private:
  WorldObserver& mode_;
  WorldObserver& log_;
};

}  // namespace ts
