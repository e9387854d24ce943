#include "platform/headless/monkey.hpp"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <vector>

#include "app/app_values.hpp"
#include "app/asset_check.hpp"
#include "engine/probe.hpp"
#include "engine/world.hpp"
#include "platform/headless/session.hpp"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace ts {

namespace {

constexpr const char* kTracer = "obj_tracer";
constexpr const char* kParentsRoomName = "rm_parents";
constexpr int kSidebar = 192;
constexpr int kPaletteHeight = 9 * kSidebar;

// Kinds that belong in tracing rooms only: the dots and every star, hit or
// waiting, and the star placeholders.
bool is_checkpoint_kind(const std::string& name) {
  return name == "obj_dot" || name.find("star") != std::string::npos;
}

bool is_tracing_room(const Room& room) {
  return std::any_of(room.layout.begin(), room.layout.end(), [](const Placement& p) { return p.kind == kTracer; });
}

std::string fmt(double v) {
  std::ostringstream s;
  s.precision(10);
  s << v;
  return s.str();
}

// One frame of input.
struct Input {
  double x = 0;
  double y = 0;
  bool held = false;
};

// Where a crash report finds the seed and frame (read by the signal handler).
volatile std::uint64_t g_seed = 0;
volatile long g_frame = 0;
volatile bool g_running = false;
// The options a reproduction needs besides the frames and the seed
// (" --room NAME --render"), made before the run so a crash only writes it.
std::string g_reproduce_options;

std::string reproduce_options(const MonkeyOptions& options) {
  return (options.room.empty() ? "" : " --room " + options.room) + (options.graphics ? " --render" : "");
}

void write_number(int fd, std::uint64_t n) {
  char buf[24];
  int i = sizeof buf;
  do {
    buf[--i] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n && i > 0);
  [[maybe_unused]] auto r = ::write(fd, buf + i, sizeof buf - i);
}

void write_text(int fd, const char* text) { [[maybe_unused]] auto r = ::write(fd, text, std::strlen(text)); }

// Async-signal-safe: names the seed and frame of a run that crashed.
void report_crash() {
  if (!g_running) return;
  write_text(2, "tracespell: monkey: crashed at frame ");
  write_number(2, static_cast<std::uint64_t>(g_frame));
  write_text(2, "; reproduce with: tracespell --headless --monkey ");
  write_number(2, static_cast<std::uint64_t>(g_frame));
  write_text(2, " --seed ");
  write_number(2, g_seed);
  write_text(2, g_reproduce_options.c_str());
  write_text(2, "\n");
}

extern "C" void on_fatal_signal(int sig) {
  report_crash();
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

// The monkey's own generator: a child's hand, independent of the app's.
class Hand {
 public:
  explicit Hand(std::uint64_t seed) : gen_(seed ^ 0x9e3779b97f4a7c15ULL) {}
  double real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(gen_); }
  long whole(long lo, long hi) { return std::uniform_int_distribution<long>(lo, hi)(gen_); }
  bool chance(double p) { return real(0, 1) < p; }

 private:
  std::mt19937_64 gen_;
};

class Monkey {
 public:
  Monkey(AppContent& app, const MonkeyOptions& options, std::ostream& log)
      : app_(app), options_(options), log_(log), hand_(options.seed) {
    for (RoomId id : app_.rooms.order()) {
      order_.push_back(id);
      unvisited_.push_back(id);
    }
    if (!options_.assets_dir.empty()) {
      recordings_ = load_sound_names(options_.assets_dir);
      std::sort(recordings_.begin(), recordings_.end());
    }
  }

  MonkeyResult run() {
    MonkeyResult result;
    result.rooms_total = static_cast<int>(order_.size());
    launch(options_.room);
    // Past the asked frames the monkey goes on until every room is seen; the
    // jumps make sure this ends (each stay is bounded).
    const long cap = options_.frames + static_cast<long>(order_.size() + 1) * (options_.stay_limit + 2);
    while (frame_ < cap && (frame_ < options_.frames || !unvisited_.empty())) {
      if (world().ended()) {
        ++result.relaunches;
        launch("");
      }
      if (in_room_ > options_.stay_limit || (!unvisited_.empty() && since_new_ > options_.stay_limit)) {
        jump();
        ++result.jumps;
      }
      if (plan_.empty()) plan();
      const Input in = plan_.front();
      plan_.pop_front();
      ++frame_;
      g_frame = frame_;
      try {
        session_->run_frame({in.x, in.y, in.held});
      } catch (const std::exception& e) {
        return fail(result, std::string("an exception left the frame loop: ") + e.what());
      }
      if (auto broken = check_invariants(world())) return fail(result, *broken);
      if (auto silent = check_heard()) return fail(result, *silent);
      note_room();
      if (strayed_) return fail(result, *strayed_);
    }
    result.frames = frame_;
    result.rooms_visited = result.rooms_total - static_cast<int>(unvisited_.size());
    return result;
  }

 private:
  World& world() { return session_->world(); }

  MonkeyResult fail(MonkeyResult& result, const std::string& what) {
    result.ok = false;
    result.frames = frame_;
    result.failure = what + " (in " + world().room_name() + ")";
    result.rooms_visited = result.rooms_total - static_cast<int>(unvisited_.size());
    return result;
  }

  // The sounds played in the frame just run: each must have a recording, or
  // the child would hear nothing where the app means to speak.
  std::optional<std::string> check_heard() {
    std::vector<std::string> heard;
    heard.swap(heard_);
    if (options_.assets_dir.empty()) return std::nullopt;
    for (const std::string& sound : heard) {
      if (!std::binary_search(recordings_.begin(), recordings_.end(), sound))
        return "played sound " + sound + ", which " + options_.assets_dir + "/sounds.txt does not list";
      const std::string file = sound_file(options_.assets_dir, options_.sounds_dir, sound);
      std::error_code ec;
      if (!std::filesystem::exists(file, ec)) return "played sound " + sound + ", whose recording " + file + " is missing";
    }
    return std::nullopt;
  }

  void launch(const std::string& room) {
    SessionOptions so;
    so.seed = options_.seed;
    so.room = room;
    so.graphics = options_.graphics;
    session_.reset();
    session_ = std::make_unique<HeadlessSession>(app_, log_, so);
    session_->listen_to_sounds([this](const std::string& sound) { heard_.push_back(sound); });
    plan_.clear();
    room_ = kNoRoom;
    note_room();
  }

  void note_room() {
    ++since_new_;
    const RoomId now = world().room_id();
    if (now == room_) {
      ++in_room_;
      return;
    }
    // The parents' corner waits behind the parental gate: a child's hand
    // gets there only by the monkey's own jumps, never by its taps.
    if (!jumping_ && world().room_name() == kParentsRoomName && room_ != kNoRoom)
      strayed_ = "random taps passed the parental gate from " + world().rooms().at(room_).name + " into " +
                 world().room_name();
    room_ = now;
    in_room_ = 0;
    visit(now);
  }

  void visit(RoomId room) {
    if (std::erase(unvisited_, room)) since_new_ = 0;
  }

  // A change of room between frames, as --room would make it, after a long
  // stay in one room or a long time without a new room: to a room not yet
  // seen while there are any, else to any room of the order.
  void jump() {
    const std::vector<RoomId>& from = unvisited_.empty() ? order_ : unvisited_;
    const RoomId target = from[static_cast<size_t>(hand_.whole(0, static_cast<long>(from.size()) - 1))];
    // The finger comes up first, so no press spans the jump.
    plan_.clear();
    world().set_input(last_.x, last_.y, false);
    world().change_room_now(target);
    visit(target);  // entered, even if its creation events moved on at once
    jumping_ = true;
    note_room();
    jumping_ = false;
  }

  // A point to aim at: mostly the middle of something tappable, sometimes
  // anywhere in the room.
  Input aim() {
    const World& w = world();
    if (hand_.chance(0.6)) {
      std::vector<Box> boxes;
      for (const Instance* inst : w.instances())
        if (auto box = inst->bbox()) boxes.push_back(*box);
      if (!boxes.empty()) {
        const Box& b = boxes[static_cast<size_t>(hand_.whole(0, static_cast<long>(boxes.size()) - 1))];
        return {hand_.real(b.left, b.right + 1e-9), hand_.real(b.top, b.bottom + 1e-9), false};
      }
    }
    return {hand_.real(0, w.room_width()), hand_.real(0, w.room_height()), false};
  }

  void push(Input in, bool held, long frames = 1) {
    in.held = held;
    for (long i = 0; i < frames; ++i) plan_.push_back(in);
    last_ = in;
  }

  // A straight move from a to b over n frames with the finger down.
  void move(Input a, Input b, long n) {
    for (long i = 1; i <= n; ++i) {
      const double t = static_cast<double>(i) / static_cast<double>(n);
      push({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, true}, true);
    }
  }

  void plan() {
    const double pick = hand_.real(0, 1);
    const Kind* tracer_kind = world().kinds().find(kTracer);
    const bool tracer = tracer_kind && world().count(*tracer_kind) > 0;
    if (pick < 0.40) {  // tap
      const Input p = aim();
      push(p, true);
      push(p, false, hand_.whole(1, 30));
    } else if (pick < 0.65) {  // drag through a few points, slow or very fast
      Input a = aim();
      push(a, true);
      for (long k = hand_.whole(1, 5); k > 0; --k) {
        const Input b = aim();
        move(a, b, hand_.chance(0.1) ? 1 : hand_.whole(2, 60));
        a = b;
      }
      push(a, false, hand_.whole(1, 10));
    } else if (pick < 0.75) {  // long press, the finger trembling a little
      const Input p = aim();
      for (long k = hand_.whole(40, 200); k > 0; --k) push({p.x + hand_.real(-2, 2), p.y + hand_.real(-2, 2)}, true);
      push(p, false, hand_.whole(1, 10));
    } else if (pick < 0.90 && tracer) {  // palette: scroll, or tap a swatch
      const double w = world().room_width(), h = world().room_height();
      const Input a{hand_.real(w - kSidebar, w), hand_.real(0, h)};
      push(a, true);
      if (hand_.chance(0.7)) {
        const Input b{a.x, std::clamp(a.y + hand_.real(-2 * h, 2 * h), -100.0, h + 100), true};
        move(a, b, hand_.whole(1, 90));
        push(b, false, hand_.whole(1, 10));
      } else {
        push(a, false, hand_.whole(1, 10));
      }
    } else {  // rest
      push(last_, false, hand_.whole(1, 120));
    }
  }

  AppContent& app_;
  MonkeyOptions options_;
  std::vector<std::string> recordings_;  // sounds.txt, sorted
  std::vector<std::string> heard_;       // played in the current frame
  std::ostream& log_;
  Hand hand_;
  std::unique_ptr<HeadlessSession> session_;
  std::vector<RoomId> order_;
  std::vector<RoomId> unvisited_;
  std::deque<Input> plan_;
  Input last_;
  RoomId room_ = kNoRoom;
  long in_room_ = 0;    // frames in the current room
  long since_new_ = 0;  // frames since a room was first visited
  long frame_ = 0;
  bool jumping_ = false;                 // the room changes by the monkey's own jump
  std::optional<std::string> strayed_;  // a room reached that taps must not reach
};

}  // namespace

std::optional<std::string> check_invariants(const World& world) {
  const RoomId room = world.room_id();
  if (room < 0 || static_cast<size_t>(room) >= world.rooms().size()) return "there is no current room";

  const std::vector<Instance*> live = world.instances();
  if (live.size() >= kMonkeyMaxInstances)
    return std::to_string(live.size()) + " live instances (the bound is " + std::to_string(kMonkeyMaxInstances) + ")";
  const std::size_t particles = world.particles().live_particles();
  if (static_cast<long>(particles) >= kMonkeyMaxParticles)
    return std::to_string(particles) + " live particles (the bound is " + std::to_string(kMonkeyMaxParticles) + ")";

  if (const std::string traced_name(kTracedValue); world.has_global(traced_name)) {
    const double traced = world.global(traced_name);
    if (traced != 0 && traced != 1) return traced_name + " is " + fmt(traced);
  }

  const Room& r = world.room();
  const bool tracing = is_tracing_room(r);
  int tracers = 0;
  for (const Instance* inst : live) {
    const std::string& kind = inst->kind().name;
    if (!tracing && is_checkpoint_kind(kind)) return kind + " " + std::to_string(inst->id()) + " outside a tracing room";
    const Probe* probe = probe_of(*inst);
    if (!probe) continue;
    if (auto b = probe->scale_bounds()) {
      for (double s : {inst->xscale, inst->yscale}) {
        if (s < b->low || s > b->high)
          return kind + " " + std::to_string(inst->id()) + " wiggles from rest to scale " + fmt(s) + " (bounds " +
                 fmt(b->low) + " to " + fmt(b->high) + ")";
      }
    }
    if (kind == kTracer) {
      ++tracers;
      if (auto scroll = probe->variable("scroll")) {
        const double low = std::min(0, r.height - kPaletteHeight);
        if (*scroll > 0 || *scroll < low)
          return "palette scroll " + fmt(*scroll) + " outside " + fmt(low) + " to 0";
      }
    }
  }
  if (tracers > 1) return std::to_string(tracers) + " tracers in one room";
  return std::nullopt;
}

MonkeyResult run_monkey(AppContent& app, const MonkeyOptions& options, std::ostream& log) {
  g_seed = options.seed;
  g_frame = 0;
  g_reproduce_options = reproduce_options(options);
  g_running = true;
  MonkeyResult result = Monkey(app, options, log).run();
  g_running = false;
  return result;
}

int run_monkey_command(AppContent& app, const MonkeyOptions& options, const std::string& log_path) {
  std::ofstream file;
  std::ostream null_stream(nullptr);
  std::ostream* log = &null_stream;
  if (log_path == "-") {
    log = &std::cout;
  } else if (!log_path.empty()) {
    file.open(log_path);
    if (!file) {
      std::cerr << "tracespell: cannot write log " << log_path << "\n";
      return 1;
    }
    log = &file;
  }
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizers keep their own fatal-signal reports; they call this last.
  __sanitizer_set_death_callback(report_crash);
#else
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(sig, on_fatal_signal);
#endif

  std::cerr << "tracespell: monkey: seed " << options.seed << ", at least " << options.frames << " frames\n";
  const auto t0 = std::chrono::steady_clock::now();
  const MonkeyResult r = run_monkey(app, options, *log);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  log->flush();
  if (!r.ok) {
    std::cerr << "tracespell: monkey: frame " << r.frames << ": " << r.failure << "\n"
              << "reproduce with: tracespell --headless --monkey " << r.frames << " --seed " << options.seed
              << reproduce_options(options) << "\n";
    return 1;
  }
  if (r.rooms_visited < r.rooms_total) {
    std::cerr << "tracespell: monkey: seed " << options.seed << ": only " << r.rooms_visited << " of "
              << r.rooms_total << " rooms visited in " << r.frames << " frames\n";
    return 1;
  }
  std::cerr << "tracespell: monkey: seed " << options.seed << ": " << r.frames << " frames in " << fmt(seconds)
            << " s, " << r.rooms_visited << " of " << r.rooms_total << " rooms visited, " << r.jumps << " jumps, "
            << r.relaunches << " restarts of the app; every invariant held\n";
  return 0;
}

}  // namespace ts
