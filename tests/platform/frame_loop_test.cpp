// The window's frame loop on a clock of the test's own, driving the real
// session: a loop that sleeps through quiet frames runs every frame with the
// same input as one that wakes for each frame, so the event log and the
// recorded input come out the same byte for byte, through the title's
// timer, taps after long still spells, a tracing room and the wind-down;
// and every frame it slept through was as quiet as the session promised.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>

#include <sstream>
#include <string>
#include <vector>

#include "engine/settings.hpp"
#include "platform/desktop/desktop_ads.hpp"
#include "platform/sdl/frame_loop.hpp"
#include "platform/sdl/frame_pacer.hpp"
#include "platform/sdl/pointer_queue.hpp"
#include "session/event_log.hpp"
#include "session/script_writer.hpp"
#include "session/session.hpp"
#include "support/harness.hpp"
#include "support/recording_graphics.hpp"

namespace ts {
namespace {

// Pointer input at a time, in seconds from the loop's start.
struct TimedInput {
  double at;
  enum class Type { Move, Down, Up } type;
  double x, y;
};

constexpr double kPeriod = 1.0 / 60;

// A tap as a hand gives one, `frames` frame periods after the start: the
// pointer comes, then the button goes down and up, each between two frames'
// times (clear of the millisecond a sleep may overrun).
std::vector<TimedInput> tap(long frames, double x, double y) {
  return {{(frames + 0.37) * kPeriod, TimedInput::Type::Move, x, y},
          {(frames + 2.41) * kPeriod, TimedInput::Type::Down, x, y},
          {(frames + 7.63) * kPeriod, TimedInput::Type::Up, x, y}};
}

class ScriptedHost final : public FrameLoopHost {
 public:
  ScriptedHost(std::vector<TimedInput> inputs, double end)
      : inputs_(inputs.begin(), inputs.end()), end_(end) {
    Settings settings;
    settings.wind_down_minutes = 1;  // shorter than any choice, to keep the test short
    ModeServices mode;
    mode.graphics = &graphics_;
    mode.ads = &ads_;
    mode.seed = 7;
    mode.settings = [settings](std::function<void(const std::string&)>) {
      return std::unique_ptr<SettingsStore>(std::make_unique<MemorySettings>(settings));
    };
    session_ = std::make_unique<Session>(test::app(), test::app().rooms, &log_, std::move(mode));
    session_->record_to(&recorder_);
    session_->start(kNoRoom);
  }

  double now() override { return now_; }
  // As SDL_Delay: whole milliseconds, rounded up (and time goes on meanwhile).
  static double whole_ms(double seconds) { return std::max(std::ceil(seconds * 1000) / 1000, 1e-6); }
  void sleep(double seconds) override {
    now_ += whole_ms(seconds);
    ++wakes_;
  }
  void wait_for_input(double seconds) override {
    const double until = now_ + whole_ms(seconds);
    now_ = !inputs_.empty() && inputs_.front().at < until ? std::max(now_, inputs_.front().at) : until;
    ++wakes_;
  }
  bool take_input() override {
    while (!inputs_.empty() && inputs_.front().at <= now_) {
      const TimedInput& in = inputs_.front();
      const double x = ScriptWriter::quantise(in.x), y = ScriptWriter::quantise(in.y);
      if (in.type == TimedInput::Type::Move) queue_.move(x, y);
      if (in.type == TimedInput::Type::Down) queue_.press(x, y);
      if (in.type == TimedInput::Type::Up) queue_.release(x, y);
      inputs_.pop_front();
    }
    return !queue_.empty();
  }
  bool done() override { return now_ >= end_ || session_->world().ended(); }
  bool held() override { return false; }
  int speed() override { return session_->world().room_speed(); }
  bool run_frame() override {
    const std::string log_before = log_text_.str();
    const std::vector<RecordingGraphics::SpriteCall> drawn_before = graphics_.sprites();
    queue_.next_frame(pointer_.x, pointer_.y, pointer_.held);
    session_->step(pointer_, [] { return true; });
    const long frame = session_->world().frame();
    if (frame <= quiet_through_) {
      // A frame the loop slept through: nothing said, nothing drawn otherwise.
      ++quiet_frames_run_;
      EXPECT_EQ(log_text_.str(), log_before) << "frame " << frame;
      EXPECT_TRUE(same_drawing(drawn_before, graphics_.sprites())) << "frame " << frame;
    }
    if (pointer_.held && !was_held_) presses_.push_back(frame);
    was_held_ = pointer_.held;
    return true;
  }
  void show(bool) override {}
  long quiet_frames() override {
    const long quiet = queue_.empty() ? session_->quiet_frames() : 0;
    quiet_through_ = session_->world().frame() + quiet;
    return quiet;
  }

  std::string log() { return log_text_.str(); }
  std::string recording() {
    recorder_.finish();
    return recording_.str();
  }
  long frame() const { return session_->world().frame(); }
  long wakes() const { return wakes_; }
  long quiet_frames_run() const { return quiet_frames_run_; }
  const std::vector<long>& presses() const { return presses_; }

 private:
  static bool same_drawing(const std::vector<RecordingGraphics::SpriteCall>& a,
                           const std::vector<RecordingGraphics::SpriteCall>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      const auto& p = a[i];
      const auto& q = b[i];
      if (p.sprite != q.sprite || p.frame != q.frame || p.x != q.x || p.y != q.y || p.xscale != q.xscale ||
          p.yscale != q.yscale || p.angle != q.angle || p.alpha != q.alpha)
        return false;
    }
    return true;
  }

  std::deque<TimedInput> inputs_;
  double end_;
  double now_ = 0;
  long wakes_ = 0;
  std::ostringstream log_text_;
  EventLog log_{log_text_, [this] { return session_ ? session_->world().frame() : 0L; }};
  std::ostringstream recording_;
  ScriptWriter recorder_{recording_, 7, ""};
  RecordingGraphics graphics_;
  DesktopAdService ads_;
  std::unique_ptr<Session> session_;
  PointerQueue queue_;
  PointerInput pointer_;
  bool was_held_ = false;
  long quiet_through_ = -1;
  long quiet_frames_run_ = 0;
  std::vector<long> presses_;
};

// The frame the press of tap(frames) lands in when the loop wakes for every
// frame: the first frame due after it (frame 1 runs at the start).
long landing_frame(long frames) { return frames + 4; }

TEST(FrameLoop, SleepingThroughQuietFramesRunsEveryFrameWithTheSameInput) {
  std::vector<TimedInput> inputs;
  const auto add = [&](const std::vector<TimedInput>& more) { inputs.insert(inputs.end(), more.begin(), more.end()); };
  // Title (its timer), the menu still for seconds, the numbers button, the
  // page still, the item 7 (the tracing room: its narration, its guide
  // ball), home, then the menu still until the wind-down's goodbye ends the app.
  add(tap(557, 285, 470));
  add(tap(1409, 690, 465));
  add(tap(1872, 130, 130));
  const double end = 80;

  ScriptedHost awake(inputs, end), sleeping(inputs, end);
  FramePacer awake_pacer, sleeping_pacer;
  run_frame_loop(awake, awake_pacer, {.sleep_when_quiet = false, .still_after = 0});
  run_frame_loop(sleeping, sleeping_pacer, {});

  EXPECT_EQ(sleeping.log(), awake.log());
  EXPECT_EQ(sleeping.recording(), awake.recording());
  EXPECT_EQ(sleeping.frame(), awake.frame());
  const std::string log = sleeping.log();
  for (const char* room : {"rm_menu", "rm_numbers_menu_01", "rm_numbers_07", "rm_goodbye"})
    EXPECT_NE(log.find(std::string("\"room\":\"") + room + "\""), std::string::npos) << room;
  EXPECT_NE(log.find("\"type\":\"end\""), std::string::npos) << "the goodbye ended the app";
  EXPECT_EQ(sleeping.presses(), (std::vector<long>{landing_frame(557), landing_frame(1409), landing_frame(1872)}));
  // Most of the run was still menus: slept through, a wake a second.
  EXPECT_GT(sleeping.quiet_frames_run(), sleeping.frame() / 2);
  EXPECT_LT(sleeping.wakes(), awake.wakes() / 4);

}

}  // namespace
}  // namespace ts
