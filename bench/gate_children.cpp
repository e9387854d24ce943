// How often scripted children get through the parental gate, and how long an
// adult takes. Run by hand (not a test): build/bench/gate_children [TRIES] [HOURS].
//
// Every hand drives the real world, headless, in the main menu, with the gate
// switched on whatever the build's setting. A child's tap aims at a point,
// lands up to 30 px off it, and is held 2 to 12 frames (now and then half a
// second to three seconds); an adult's lands within 20 px and is held 3 to 8.
//
// Per try: each try starts at a fresh gate (no failures before it) and ends
// when the gate lets the hand through, pauses on a wrong answer, or closes.
// Per hour: an hour of frames with the gate's memory of failures kept, the
// hand opening the gate again (a store button's tap and wiggle) whenever it
// is down; passes counted as they happen, and the expected passes in an hour
// worked out from the tries in that hour times the chance per try.
//
// The hands:
//   mashing      taps anywhere on the screen, 0.1 to 1 s apart
//   waiting      waits 0.5 to 3 s, then taps one thing shown: a key, a digit
//                or sign of the question, a slot of the answer, the clock
//   keys         waits 0.5 to 3 s, then taps one of the ten keys
//   same spot    one tap at the same place on every opening (every key, the
//                question, the card, a store button under the veil)
//   adult        reads and adds in 1.5 to 4 s, then types the answer's three
//                digits 0.3 to 0.8 s apart
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ads/parental_gate.hpp"
#include "app/app.hpp"
#include "engine/world.hpp"
#include "platform/headless/session.hpp"

namespace ts {
namespace {

constexpr int kFps = 60;
constexpr long kHour = 60L * 60 * kFps;

struct Point {
  double x = 0, y = 0;
};

class Hand {
 public:
  Hand(AppContent& app, std::uint64_t seed) : random_(seed) {
    SessionOptions options;
    options.seed = seed;
    options.room = "rm_menu";
    session_ = std::make_unique<HeadlessSession>(app, null_log_, options);
  }

  World& world() { return session_->world(); }
  ParentalGate* gate() { return static_cast<ParentalGate*>(world().find(kParentalGateKind, 0)); }
  double real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random_); }
  long whole(long lo, long hi) { return std::uniform_int_distribution<long>(lo, hi)(random_); }
  bool chance(double p) { return real(0, 1) < p; }

  // Runs n frames with the finger at p, down or up.
  void frames(long n, Point p, bool held) {
    for (long i = 0; i < n; ++i) session_->run_frame({p.x, p.y, held});
    last_ = p;
  }
  void wait(double seconds) { frames(std::lround(seconds * kFps), last_, false); }
  void tap(Point p, long hold) {
    frames(hold, p, true);
    frames(1, p, false);
  }
  // A child's tap near p: off by up to 30 px, mostly short, now and then long.
  void child_tap(Point p) {
    const double r = real(0, 30), a = real(0, 2 * M_PI);
    tap({p.x + r * std::cos(a), p.y + r * std::sin(a)}, chance(0.1) ? whole(30, 180) : whole(2, 12));
  }
  void adult_tap(Point p) {
    const double r = real(0, 20), a = real(0, 2 * M_PI);
    tap({p.x + r * std::cos(a), p.y + r * std::sin(a)}, whole(3, 8));
  }

  // Opens the gate as a store button would, over `passes`.
  void open() {
    world().set_input(last_.x, last_.y, false);
    guard_with_parental_gate(world(), [this] { ++passes; });
  }
  // The tap on a store button that opens the gate 20 frames later.
  void open_by_button() {
    const Instance* button = world().find("obj_share_btn", 0);
    const Point at{button ? button->x : 960, button ? button->y : 970};
    frames(2, at, true);
    frames(19, at, false);
    open();
  }
  void forget_failures() { world().kept<GateMemory>() = GateMemory{}; }
  void take_down() {
    world().destroy_all(world().kind(kGateKeyKind));
    world().destroy_all(world().kind(kParentalGateKind));
  }

  Point centre(const Box& b) { return {(b.left + b.right) / 2, (b.top + b.bottom) / 2}; }
  Point key(int digit) {
    const GateKey& k = *gate()->keys()[static_cast<size_t>(digit)];
    return {k.x, k.y};
  }
  // Every piece shown: the keys and what the gate draws beside them.
  std::vector<Point> shown() {
    std::vector<Point> out;
    for (int d = 0; d < kGateKeys; ++d) out.push_back(key(d));
    for (const Box& b : gate()->drawn_pieces()) out.push_back(centre(b));
    return out;
  }

  long passes = 0;

 private:
  std::ostream null_log_{nullptr};
  std::unique_ptr<HeadlessSession> session_;
  std::mt19937_64 random_;
  Point last_{960, 540};
};

// One move of a hand on an open gate.
using Move = std::function<void(Hand&)>;

const Move kMashing = [](Hand& h) {
  h.wait(h.real(0.1, 1.0));
  h.child_tap({h.real(0, 1920), h.real(0, 1080)});
};
const Move kWaiting = [](Hand& h) {
  h.wait(h.real(0.5, 3.0));
  if (!h.gate()) return;
  const std::vector<Point> shown = h.shown();
  h.child_tap(shown[static_cast<size_t>(h.whole(0, static_cast<long>(shown.size()) - 1))]);
};
const Move kKeys = [](Hand& h) {
  h.wait(h.real(0.5, 3.0));
  if (!h.gate()) return;
  h.child_tap(h.key(static_cast<int>(h.whole(0, 9))));
};

// One try at a fresh gate: moves until it lets the hand through, pauses on
// a wrong answer, or closes (or 40 moves). True when it let the hand through.
bool one_try(Hand& h, const Move& move) {
  h.forget_failures();
  const long before = h.passes;
  h.open();
  for (int m = 0; m < 40 && h.gate() && !h.gate()->paused(); ++m) move(h);
  h.take_down();
  h.wait(0.1);
  return h.passes > before;
}

struct Rate {
  long tries = 0, passes = 0;
  double per_try() const { return tries ? static_cast<double>(passes) / static_cast<double>(tries) : 0; }
};

// Upper end of a one-sided 95 % interval for a rate seen as k in n.
double upper95(long k, long n) {
  if (n == 0) return 1;
  if (k == 0) return 3.0 / static_cast<double>(n);
  const double p = static_cast<double>(k) / static_cast<double>(n);
  return p + 1.645 * std::sqrt(p * (1 - p) / static_cast<double>(n));
}

Rate per_try(AppContent& app, const Move& move, long tries, std::uint64_t seed) {
  Hand h(app, seed);
  Rate r;
  for (long t = 0; t < tries; ++t) {
    ++r.tries;
    if (one_try(h, move)) ++r.passes;
  }
  return r;
}

struct Hours {
  long hours = 0, openings = 0, tries = 0, passes = 0;
};

// Hours of one hand with the gate's memory kept: whenever the gate is down
// the hand taps a store button (after its own wait); while it is up, the hand
// moves. A try is a question that ended (passed, wrong, or the gate closed)
// or an opening during a pause that the hand closed.
Hours per_hour(AppContent& app, const Move& move, long hours, std::uint64_t seed) {
  Hours out;
  for (long hr = 0; hr < hours; ++hr) {
    Hand h(app, seed + static_cast<std::uint64_t>(hr));
    const long end = h.world().frame() + kHour;
    while (h.world().frame() < end) {
      if (!h.gate()) {
        h.wait(h.real(0.5, 3.0));
        h.open_by_button();
        ++out.openings;
        continue;
      }
      const long passes = h.passes;
      const int failures = h.world().kept<GateMemory>().failures;
      const bool paused = h.gate()->paused();
      move(h);
      const bool ended = h.passes > passes || h.world().kept<GateMemory>().failures != failures ||
                         (!paused && !h.gate());
      if (ended) ++out.tries;
    }
    out.passes += h.passes;
    ++out.hours;
  }
  return out;
}

// Openings of a hand that taps once, at one spot, on every opening, then
// waits for the gate to go (or 25 s).
Rate same_spot(AppContent& app, Point spot, long openings, std::uint64_t seed) {
  Hand h(app, seed);
  Rate r;
  for (long n = 0; n < openings; ++n) {
    h.forget_failures();
    const long before = h.passes;
    h.open();
    h.wait(h.real(0.5, 3.0));
    if (h.gate()) h.child_tap(spot);
    for (int s = 0; s < 25 && h.gate(); ++s) h.wait(1);
    h.take_down();
    ++r.tries;
    if (h.passes > before) ++r.passes;
  }
  return r;
}

struct Adult {
  long tries = 0, passes = 0;
  double mean_seconds = 0, worst_seconds = 0;
};

Adult adult(AppContent& app, long tries, std::uint64_t seed) {
  Hand h(app, seed);
  Adult a;
  double total = 0;
  for (long t = 0; t < tries; ++t) {
    h.forget_failures();
    const long before = h.passes;
    const long start = h.world().frame();
    h.open();
    const std::string answer = std::to_string(h.gate()->answer());
    h.wait(h.real(1.5, 4.0));
    for (size_t i = 0; i < answer.size() && h.gate(); ++i) {
      if (i > 0) h.wait(h.real(0.3, 0.8));
      h.adult_tap(h.key(answer[i] - '0'));
    }
    const double seconds = static_cast<double>(h.world().frame() - start) / kFps;
    h.take_down();
    ++a.tries;
    if (h.passes > before) {
      ++a.passes;
      total += seconds;
      a.worst_seconds = std::max(a.worst_seconds, seconds);
    }
    h.wait(0.2);
  }
  a.mean_seconds = a.passes ? total / static_cast<double>(a.passes) : 0;
  return a;
}

std::string percent(double p) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4f %%", 100 * p);
  return buf;
}

}  // namespace
}  // namespace ts

int main(int argc, char** argv) {
  using namespace ts;
  const long tries = argc > 1 ? std::atol(argv[1]) : 100000;
  const long hours = argc > 2 ? std::atol(argv[2]) : 10;
  AdSettings settings = AdSettings::from_build();
  settings.parental_gate = true;
  const auto app = load_app(TRACESPELL_TEST_ASSETS, settings);
  const auto t0 = std::chrono::steady_clock::now();

  std::printf("%-10s %10s %8s %12s %14s | %6s %9s %7s %7s %14s\n", "hand", "tries", "passes", "per try",
              "95 % upper", "hours", "tries/h", "passes", "open/h", "expected/h");
  struct Row {
    const char* name;
    const Move* move;
  };
  const Row rows[] = {{"mashing", &kMashing}, {"waiting", &kWaiting}, {"keys", &kKeys}};
  std::uint64_t seed = 1;
  for (const Row& row : rows) {
    const Rate r = per_try(*app, *row.move, tries, seed++);
    const Hours h = per_hour(*app, *row.move, hours, 1000 * seed++);
    const double tries_per_hour = static_cast<double>(h.tries) / static_cast<double>(h.hours);
    std::printf("%-10s %10ld %8ld %12s %14s | %6ld %9.1f %7ld %7.1f %14.5f\n", row.name, r.tries, r.passes,
                percent(r.per_try()).c_str(), percent(upper95(r.passes, r.tries)).c_str(), h.hours, tries_per_hour,
                h.passes, static_cast<double>(h.openings) / static_cast<double>(h.hours),
                tries_per_hour * upper95(r.passes, r.tries));
    std::fflush(stdout);
  }

  // One spot for every opening: each key, the question's first digit, the
  // card beside the pad, and the share button under the veil.
  Rate spots;
  {
    Hand probe(*app, 1);
    probe.open();
    std::vector<Point> at;
    for (int d = 0; d < kGateKeys; ++d) at.push_back(probe.key(d));
    at.push_back(probe.centre(probe.gate()->drawn_pieces().front()));
    at.push_back({600, 900});
    at.push_back({960, 970});
    for (const Point& p : at) {
      const Rate r = same_spot(*app, p, std::max(1L, tries / 100), seed++);
      spots.tries += r.tries;
      spots.passes += r.passes;
    }
  }
  std::printf("%-10s %10ld %8ld %12s %14s   (openings, %zu spots)\n", "same spot", spots.tries, spots.passes,
              percent(spots.per_try()).c_str(), percent(upper95(spots.passes, spots.tries)).c_str(),
              static_cast<size_t>(13));

  const Adult a = adult(*app, std::max(1L, tries / 50), seed++);
  std::printf("%-10s %10ld %8ld %12s   mean %.2f s, slowest %.2f s from the gate's opening to the pass\n", "adult",
              a.tries, a.passes, percent(static_cast<double>(a.passes) / static_cast<double>(a.tries)).c_str(),
              a.mean_seconds, a.worst_seconds);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::printf("(%.0f s)\n", seconds);
  return 0;
}
