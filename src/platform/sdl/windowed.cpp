// The windowed mode: one resizable window showing the room letterboxed,
// mouse and one-finger touch as the pointer, frames paced at the room speed,
// sound through SDL_mixer. Minimising or hiding the window holds frames and
// sounds until it is back.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include <unistd.h>

#include "session/content_loading.hpp"
#include "engine/room.hpp"
#include "engine/world.hpp"
#include "platform/desktop/desktop_ads.hpp"
#include "platform/desktop/progress_file.hpp"
#include "engine/room.hpp"
#include "platform/desktop/window_claim.hpp"
#include "platform/desktop/window_place.hpp"
#include "session/event_log.hpp"
#include "session/script_writer.hpp"
#include "session/session.hpp"
#include "session/starting_state.hpp"
#include "session/session_services.hpp"
#include "platform/desktop/settings_file.hpp"
#include "platform/sdl/backend.hpp"
#include "platform/sdl/frame_loop.hpp"
#include "platform/sdl/frame_pacer.hpp"
#include "platform/sdl/frame_presenter.hpp"
#include "platform/sdl/sdl_audio.hpp"
#include "platform/sdl/sdl_graphics.hpp"
#include "platform/sdl/sdl_system.hpp"
#include "platform/sdl/startup_fault.hpp"
#include "platform/sdl/window_input.hpp"
#include "platform/sdl/window_picture.hpp"
#include "platform/sdl/window_system.hpp"

namespace ts {

namespace {

// Frames run at most to catch up after a stall.
constexpr int kMaxCatchUp = 4;

constexpr const char* kNoWindowSystem =
    "tracespell: no window system to open a window on (set DISPLAY, or run with --headless)\n";

// The debug output (the ad service's events and the like) on standard
// error, quiet unless asked for. A notice, something the user should hear of
// (the progress file set aside), is said either way.
class StderrDebugLog final : public DebugLog {
 public:
  explicit StderrDebugLog(bool on) : on_(on) {}
  void line(const std::string& text) override {
    if (on_) std::cerr << "tracespell: debug: " << text << "\n";
  }
  void notice(const std::string& text) { std::cerr << "tracespell: " << text << "\n"; }

 private:
  bool on_;
};

// Tells the window of a setting it acts on at once (full screen, chosen in
// the parents' corner).
class SettingWatcher final : public WorldObserver {
 public:
  void room_entered(const std::string&) override {}
  void app_ended() override {}
  void setting_changed(const SettingChange& change) override {
    if (on_setting) on_setting(change);
  }
  std::function<void(const SettingChange&)> on_setting;
};

// The files a session writes besides the window's picture: the event log
// (--log) and the recording (--record), with the seed the session runs on.
struct SessionOutputs {
  std::ofstream log_file;
  std::unique_ptr<EventLog> log;
  std::unique_ptr<ScriptWriter> recorder;
  std::optional<std::uint64_t> seed;
};

// Screenshots of the window for end-to-end checks:
// TRACESPELL_WINDOW_SHOTS="FRAME:FILE[,FRAME:FILE...]" writes what the window
// shows once frame FRAME has been presented.
std::vector<std::pair<long, std::string>> window_shots() {
  std::vector<std::pair<long, std::string>> shots;
  const char* env = std::getenv("TRACESPELL_WINDOW_SHOTS");
  if (!env) return shots;
  std::stringstream all(env);
  for (std::string item; std::getline(all, item, ',');) {
    const auto colon = item.find(':');
    if (colon == std::string::npos) continue;
    shots.emplace_back(std::atol(item.substr(0, colon).c_str()), item.substr(colon + 1));
  }
  return shots;
}

bool window_system_present() {
  // With no display SDL falls back to its offscreen driver by itself; that
  // is no window anyone sees, unless it was asked for by name.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  const std::string name = driver ? driver : "";
  if (name == "offscreen" || name == "dummy") return asked && name == asked;
  return true;
}

class WindowedRun final : private FrameLoopHost {
 public:
  explicit WindowedRun(const WindowedOptions& options) : options_(options) {}
  ~WindowedRun();
  int run();

 private:
  // Loads the content while SDL's video starts and the window opens; the
  // exit status when the session cannot go on.
  std::optional<int> start_up();
  // Starts SDL's video; false with what went wrong in `fault`.
  bool start_video(std::string& fault);
  // Claims the window's seat; false when another window holds it and was
  // asked to come to the front instead.
  bool claim_seat();
  // Another start asked for this window: it comes to the front.
  void come_forward();
  bool open_window(std::string& fault);
  // The progress file: the one named, or the user's.
  std::string progress_path() const { return options_.progress.empty() ? default_progress_path() : options_.progress; }
  // Asks for desktop full screen or leaves it, keeping SDL's idea of the
  // window's size the size the window really has.
  void set_fullscreen(bool on);
  void handle(const SDL_Event& e);
  void set_paused(bool paused);
  // Notes the window's size and place while it is in a window (not full screen).
  void note_place();
  // Opens the event log asked for and picks the seed; false, having said
  // why, when the log cannot be written.
  bool open_outputs(SessionOutputs& out);
  // Opens the recording asked for, its first lines the session's start;
  // false, having said why, when it cannot be written.
  bool start_recording(SessionOutputs& out, const ProgressStore& progress, const Settings& settings);
  // Runs frames at the room speed until the window is closed or the app ends.
  void frame_loop();
  // The frame loop's host (frame_loop.hpp).
  double now() override;
  void sleep(double seconds) override;
  void wait_for_input(double seconds) override;
  bool take_input() override;
  bool done() override { return quit_ || world_->ended(); }
  bool held() override { return paused_; }
  int speed() override { return world_->room_speed(); }
  bool run_frame() override { return run_one_frame(); }
  void show(bool drew) override { show_frames(drew); }
  long quiet_frames() override { return input_.empty() ? session_->quiet_frames() : 0; }
  // Another start's ask to come forward, heard on a thread of its own so
  // that a sleeping loop wakes for it: each becomes an event of
  // `forward_event_`.
  void watch_for_asks();
  void stop_watching();
  // Runs one frame; true when it drew a new picture.
  bool run_one_frame();
  // After the frames due have run: shows the picture if one drew, logs when
  // the first reached the screen and takes the screenshots now due.
  void show_frames(bool drew);
  // The exit status: 1 when the recording or the log was not written whole.
  int end_of_session(SessionOutputs& out);

  const WindowedOptions& options_;
  std::unique_ptr<AppContent> app_;
  std::unique_ptr<SpritePreload> preload_;  // the first room's images, until the graphics take them
  SDL_Window* window_ = nullptr;
  // The world draws through the presenter's damage tracker into `graphics_`,
  // and the presenter shows what changed in the window.
  std::unique_ptr<SdlGraphics> graphics_;
  std::unique_ptr<WindowTarget> target_;
  std::unique_ptr<FramePresenter> presenter_;
  bool quit_ = false;
  bool paused_ = false;
  bool said_no_fullscreen_ = false;
  WindowInput input_;
  PointerInput pointer_;
  std::array<int, 6> geometry_{};  // the sizes the input's letterbox was worked out for  // as the last input left it: a still mouse stays where it was
  FramePacer pacer_{kMaxCatchUp};
  SdlAudio* audio_ = nullptr;
  SettingWatcher setting_watcher_;
  Session* session_ = nullptr;
  World* world_ = nullptr;
  ScriptWriter* recorder_ = nullptr;
  EventLog* log_ = nullptr;
  std::vector<std::pair<long, std::string>> shots_;
  bool shown_ = false;  // the first frame has reached the screen
  std::unique_ptr<WindowClaim> claim_;
  Uint32 forward_event_ = static_cast<Uint32>(-1);
  int stop_pipe_[2] = {-1, -1};
  std::thread forward_thread_;
  std::string place_file_ = default_window_place_path();
  std::optional<WindowPlace> place_;  // in a window, last seen
};

WindowedRun::~WindowedRun() {
  stop_watching();
  preload_.reset();
  presenter_.reset();
  target_.reset();
  graphics_.reset();
  if (window_) SDL_DestroyWindow(window_);
  IMG_Quit();
  SDL_Quit();  // also closes SDL's D-Bus connection
}

bool WindowedRun::start_video(std::string& fault) {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers are handled as fingers
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // The software renderer's picture goes to the window as it is (X11 shared
  // memory). Otherwise SDL shows the window surface through an OpenGL
  // texture, which loads Mesa and LLVM: some 70 MB for no better picture.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const auto set = [](const char* name) { return std::getenv(name) && *std::getenv(name); };
  if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) {
    fault = kNoWindowSystem;
    return false;
  }
#if defined(TRACESPELL_X11)
  // SDL opens X11's input method, which reads and parses the locale's whole
  // Compose table (thousands of sequences in a UTF-8 locale: 9 to 15 ms of
  // start-up). The app takes no text, so no compose sequence is ever used:
  // the table it reads is an empty one. Only while SDL starts, and only when
  // the user names none, so that programs started from the app later (a
  // browser for the store) read the user's. No other thread reads the
  // environment meanwhile.
  const bool own_compose = !std::getenv("XCOMPOSEFILE");
  if (own_compose) setenv("XCOMPOSEFILE", "/dev/null", 1);
#endif
  name_window_class();
  const int started = SDL_InitSubSystem(SDL_INIT_VIDEO);
#if defined(TRACESPELL_X11)
  if (own_compose) unsetenv("XCOMPOSEFILE");
#endif
  if (started != 0) {
    fault = std::string("tracespell: cannot open a window: ") + SDL_GetError() + "\n";
    return false;
  }
  if (!window_system_present()) {
    fault = kNoWindowSystem;
    return false;
  }
  return true;
}

bool WindowedRun::claim_seat() {
  // A window nobody sees (SDL's offscreen driver, asked for by name) holds no seat.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver == "offscreen" || driver == "dummy") return true;
  const char* display = std::getenv(driver == "wayland" ? "WAYLAND_DISPLAY" : "DISPLAY");
  WindowClaim::Outcome outcome;
  claim_ = WindowClaim::claim(window_seat(driver + ":" + (display ? display : ""), progress_path()), outcome);
  if (outcome != WindowClaim::Outcome::OtherAsked) return true;
  std::cerr << "tracespell: tracespell is already open on this screen; its window is brought to the front\n";
  return false;
}

void WindowedRun::come_forward() {
  if (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(window_);
  SDL_ShowWindow(window_);
  SDL_RaiseWindow(window_);
  if (log_) {
    auto r = log_->record("window");
    r["state"] = "forward";
    log_->write(r);
  }
}

bool WindowedRun::open_window(std::string& fault) {
  int w = options_.width, h = options_.height;
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  SDL_Rect usable;
  SDL_DisplayMode mode;
  if (!options_.size_given && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    // The size and place it had at the last close, or four fifths of the
    // screen's work area at the room's shape.
    const WindowPlace area{usable.x, usable.y, usable.w, usable.h};
    const Room usual;
    WindowPlace p = fit_window(area, usual.width, usual.height);
    if (const auto kept = read_window_place(place_file_))
      if (const auto on_screen = keep_on_screen(*kept, area)) p = *on_screen;
    x = p.x, y = p.y, w = p.w, h = p.h;
  } else if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) {
    w = std::min(w, mode.w * 9 / 10);
    h = std::min(h, mode.h * 9 / 10);
  }
  // Full screen is asked for once the window is there (see set_fullscreen).
  // High-DPI screens get a picture in their real pixels (the picture is
  // made at the window's size in pixels, and input maps through it).
  window_ = create_app_window(w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI, options_.assets_dir, std::cerr, x, y);
  if (!window_) {
    fault = std::string("tracespell: cannot open a window: ") + SDL_GetError() + "\n";
    return false;
  }
  note_place();
  // Frames are drawn in memory a band of rows at a time and the window's
  // picture is written from each band (see FramePresenter), so only what
  // changed needs sending to the screen and no image of the whole room is kept.
  try {
    graphics_ = make_banded_sdl_graphics(options_.assets_dir, std::cerr);
  } catch (const std::exception& e) {
    fault = std::string("tracespell: ") + e.what() + "\n";
    return false;
  }
  say_when_the_display_goes();
  target_ = std::make_unique<WindowTarget>(window_);
  presenter_ = std::make_unique<FramePresenter>(*graphics_, *target_, true);
  return true;
}

void WindowedRun::set_fullscreen(bool on) {
  if (on && !can_go_fullscreen(window_)) {
    // Without a window manager the request would go unanswered: SDL would
    // wait for it and then take the display's size as the window's, so the
    // picture would be cut off and clicks would land on the wrong places.
    if (!said_no_fullscreen_) std::cerr << "tracespell: no window manager to grant full screen; staying in a window\n";
    said_no_fullscreen_ = true;
    return;
  }
  SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  if (!on) return;
  // A manager that refused leaves the window as it was while SDL holds the
  // display's size. Leaving full screen is not enough (SDL waits for a change
  // that never comes and keeps the size): it is told the true size, which
  // also makes the renderer's output that size again.
  int sdl_w = 0, sdl_h = 0, real_w = 0, real_h = 0;
  SDL_GetWindowSize(window_, &sdl_w, &sdl_h);
  if (actual_window_size(window_, real_w, real_h) && (real_w != sdl_w || real_h != sdl_h)) {
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowSize(window_, real_w, real_h);
  }
}

void WindowedRun::note_place() {
  if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) return;
  WindowPlace p;
  SDL_GetWindowPosition(window_, &p.x, &p.y);
  SDL_GetWindowSize(window_, &p.w, &p.h);
  place_ = p;
}

void WindowedRun::set_paused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  if (paused) {
    audio_->pause();
  } else {
    audio_->resume();
  }
  if (log_) {
    auto r = log_->record("window");
    r["state"] = paused ? "paused" : "resumed";
    log_->write(r);
    log_->flush();
  }
}

void WindowedRun::handle(const SDL_Event& e) {
  int ww = 1, wh = 1, ow = 1, oh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  presenter_->picture().output_size(ow, oh);
  // The room's place in the window, as the picture is drawn: worked out
  // again only when the window's or the room's size has changed.
  const Room usual;
  const int rw = world_ ? world_->room_width() : usual.width, rh = world_ ? world_->room_height() : usual.height;
  if (const std::array<int, 6> sizes{ww, wh, ow, oh, rw, rh}; sizes != geometry_) {
    geometry_ = sizes;
    input_.set_geometry(ww, wh, ow, oh, presenter_->picture().letterbox(rw, rh));
  }
  input_.handle(e);
  if (e.type == forward_event_) {
    come_forward();
    return;
  }
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_KEYDOWN:
      if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
        // The choice is the parents' setting too: the next start keeps it.
        Settings settings = world_->settings();
        settings.fullscreen = !(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP);
        set_fullscreen(settings.fullscreen);
        // A key the recording does not hold: it holds the setting instead.
        if (recorder_)
          for (const SettingChange& change : settings_changes(world_->settings(), settings))
            recorder_->setting(change.name, change.text);
        world_->change_settings(settings);
      }
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MOVED:
          note_place();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          note_place();
          presenter_->show_whole();
          break;
        default:
          break;
      }
      break;
    case SDL_AUDIODEVICEREMOVED:
      if (!e.adevice.iscapture) audio_->device_lost();
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      graphics_->handle_event(e);
      presenter_->damage().invalidate();  // the last frame's picture is gone with the targets
      break;
    default:
      break;
  }
}

bool WindowedRun::run_one_frame() {
  input_.next_frame(pointer_.x, pointer_.y, pointer_.held);
  return session_->step(pointer_, [this] { return presenter_->frame_ended(); });
}

std::optional<int> WindowedRun::start_up() {
  {
    // The content loads and is checked on a thread of its own while SDL's
    // video starts and the window opens, and the first room's images are
    // decoded meanwhile. A fault in the content is said first.
    ContentLoading loading({options_.assets_dir, options_.sounds_dir, options_.room, options_.step.has_value()},
                           [this](const AppContent& app) {
      const RoomId first = options_.room.empty() ? app.rooms.first() : app.rooms.find(options_.room);
      preload_ = std::make_unique<SpritePreload>(room_start_images(app, first, options_.assets_dir), 4);
    });
    std::string fault;
    const bool video = start_video(fault);
    if (video && !claim_seat()) return 0;
    const bool window = video && open_window(fault);
    // A window's first picture costs some milliseconds more than the next
    // (X11 shared memory is set up on both sides): while the content is
    // still loading, it is shown black meanwhile.
    if (window && !loading.ready()) presenter_->show_whole();
    int status = 0;
    std::ostringstream faults;
    app_ = loading.take(faults, status);
    if (!app_) {
      show_startup_fault(faults.str(), window_);
      return status;
    }
    if (!window) {
      std::cerr << fault;
      return 1;
    }
  }
  graphics_->preload_sprites(std::move(preload_));
  return std::nullopt;
}

bool WindowedRun::open_outputs(SessionOutputs& out) {
  if (!options_.log.empty()) {
    out.log_file.open(options_.log);
    if (!out.log_file) {
      std::cerr << "tracespell: cannot write log " << options_.log << "\n";
      return false;
    }
    out.log = std::make_unique<EventLog>(out.log_file, [this] { return world_ ? world_->frame() : 0L; });
    log_ = out.log.get();
  }
  // A recorded session runs on one seed, the one its replay is given.
  out.seed = options_.seed;
  if (!options_.record.empty() && !out.seed) out.seed = Clock().seed();
  return true;
}

bool WindowedRun::start_recording(SessionOutputs& out, const ProgressStore& progress, const Settings& settings) {
  if (options_.record.empty()) return true;
  // The recording starts with where the session starts, so that its replay
  // starts there too: this version, the seed, the room, the progress and
  // the settings.
  StartingState start;
  start.version = options_.version;
  start.seed = *out.seed;
  start.room = options_.room;
  start.done = progress.items();
  start.undo = progress.undoable();
  start.settings = settings;
  try {
    out.recorder = std::make_unique<ScriptWriter>(options_.record, *out.seed, options_.room,
                                                  options_.step ? std::string(step_name(*options_.step)) : "",
                                                  starting_commands(start));
  } catch (const std::exception& e) {
    std::cerr << "tracespell: cannot write " << options_.record << ": " << e.what() << "\n";
    return false;
  }
  recorder_ = out.recorder.get();
  return true;
}

double WindowedRun::now() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void WindowedRun::sleep(double seconds) { SDL_Delay(static_cast<Uint32>(std::ceil(seconds * 1000))); }

void WindowedRun::wait_for_input(double seconds) {
  // The event stays in the queue for take_input().
  SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(std::clamp(seconds, 0.0, 3600.0) * 1000)));
}

bool WindowedRun::take_input() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e);
  // Minimised or hidden (SDL_WINDOWEVENT_MINIMIZED / HIDDEN, then RESTORED /
  // SHOWN) as the window's state after all events so far: the pair a new
  // window goes through at start-up is no pause.
  set_paused(SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED));
  return !input_.empty();
}

void WindowedRun::watch_for_asks() {
  if (!claim_ || pipe(stop_pipe_) != 0) return;
  forward_event_ = SDL_RegisterEvents(1);
  if (forward_event_ == static_cast<Uint32>(-1)) return;
  forward_thread_ = std::thread([this] {
    while (claim_->wait_for_ask(stop_pipe_[0])) {
      if (!claim_->asked_forward()) continue;
      SDL_Event e{};
      e.type = forward_event_;
      SDL_PushEvent(&e);
    }
  });
}

void WindowedRun::stop_watching() {
  if (forward_thread_.joinable()) {
    const char stop = 1;
    if (write(stop_pipe_[1], &stop, 1) != 1) std::cerr << "tracespell: cannot stop the window's listener\n";
    forward_thread_.join();
  }
  for (int& fd : stop_pipe_) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
}

void WindowedRun::frame_loop() {
  shots_ = window_shots();
  watch_for_asks();
  FrameLoopOptions options;
  // For measuring and for checking that sleeping changes nothing.
  if (const char* env = std::getenv("TRACESPELL_NO_IDLE_SLEEP"); env && *env == '1') options.sleep_when_quiet = false;
  run_frame_loop(*this, pacer_, options);
  stop_watching();
}

void WindowedRun::show_frames(bool drew) {
  audio_->rest_when_silent();
  if (drew) presenter_->present();
  if (drew && !shown_ && log_) {
    // When the first frame reached the screen, as wall-clock time, so
    // that the time from start to first frame can be measured from outside.
    shown_ = true;
    auto r = log_->record("window");
    r["state"] = "shown";
    r["unix_time"] = EventLog::round6(
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count());
    log_->write(r);
  }
  if (log_) log_->flush();
  for (auto it = shots_.begin(); it != shots_.end();) {
    if (world_->frame() >= it->first) {
      if (!presenter_->picture().save_png(it->second)) std::cerr << "tracespell: cannot write " << it->second << "\n";
      it = shots_.erase(it);
    } else {
      ++it;
    }
  }
}

int WindowedRun::end_of_session(SessionOutputs& out) {
  // A session whose recording or log could not be written whole says so at
  // its end (the child's play is not cut short for it).
  int status = 0;
  if (out.recorder && !out.recorder->finish()) {
    std::cerr << "tracespell: cannot write " << options_.record << ": " << out.recorder->error() << "\n";
    status = 1;
  }
  if (out.log && !out.log_file.flush()) {
    std::cerr << "tracespell: cannot write log " << options_.log << " (disk full or output closed)\n";
    status = 1;
  }
  return status;
}

int WindowedRun::run() {
  if (const std::optional<int> status = start_up()) return *status;
  SessionOutputs out;
  if (!open_outputs(out)) return 1;

  SdlAudio audio(options_.assets_dir + "/sounds", options_.sounds_dir, std::cerr);
  audio_ = &audio;
  SdlSystem system;
  StderrDebugLog stderr_debug(options_.debug);
  DesktopAdService ads;
  ModeServices mode;
  mode.audio = &audio;
  mode.system = &system;
  mode.ads = &ads;
  mode.graphics = &presenter_->damage();
  mode.debug = &stderr_debug;
  mode.notice = [&stderr_debug](const std::string& text) { stderr_debug.notice(text); };
  mode.seed = out.seed;
  // The child's progress lives in the user's data folder unless another file is named.
  const std::string progress = progress_path();
  mode.progress = progress_file_maker(
      progress, [content = &app_->content](const std::string& room) { return content->is_item_room(room); },
      options_.progress.empty() ? ProgressFile::Place::AppData : ProgressFile::Place::Named);
  const bool no_progress_file = progress.empty();
  // The parents' settings live in the user's configuration folder unless another file is named.
  const std::string settings = options_.settings.empty() ? default_settings_path() : options_.settings;
  mode.settings = settings_file_maker(settings);
  const bool no_settings_file = settings.empty();
  mode.observer = &setting_watcher_;
  const RoomId first = options_.room.empty() ? kNoRoom : app_->rooms.find(options_.room);
  // Nothing else needs the rooms: the world takes them.
  Session session(*app_, std::move(app_->rooms), out.log.get(), std::move(mode));
  session_ = &session;
  world_ = &session.world();
  if (no_progress_file) session.wired().notice("progress: no home folder to keep progress in; it is kept for this run only");
  if (no_settings_file) session.wired().notice("settings: no home folder to keep settings in; they are kept for this run only");
  if (options_.fullscreen || world_->settings().fullscreen) set_fullscreen(true);
  // Full screen chosen in the parents' corner takes effect at once.
  setting_watcher_.on_setting = [this](const SettingChange& change) {
    const bool on = world_->settings().fullscreen;
    if (change.name == "fullscreen" && on != bool(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP))
      set_fullscreen(on);
  };
  if (!start_recording(out, *session.wired().services().progress, session.world().settings())) return 1;
  session.record_to(recorder_);
  session.world().set_step(options_.step.value_or(Step::Trace));
  session.start(first);
  frame_loop();
  // The next start opens the window where this one was.
  if (place_) write_window_place(place_file_, *place_);
  session_ = nullptr;
  world_ = nullptr;
  log_ = nullptr;
  return end_of_session(out);
}

}  // namespace

int run_windowed(const WindowedOptions& options) {
  WindowedRun run(options);
  return run.run();
}

}  // namespace ts
