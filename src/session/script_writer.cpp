#include "session/script_writer.hpp"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace ts {

namespace {

std::string number(double v) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);  // shortest text that reads back the same
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// The recording to finish when the app is ended from outside. The frames
// still counted are the only part not yet in the file.
std::atomic<int> g_fd{-1};
std::atomic<std::atomic<long>*> g_frames{nullptr};
pthread_t g_main_thread;

// Signals that end the app from outside (the first kEnding), then faults of
// the app itself. SIGINT and SIGTERM are SDL's: they close the window, and
// the recording is finished as at any other end.
constexpr std::array<int, 8> kSignals = {SIGHUP, SIGQUIT, SIGPIPE, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr std::size_t kEnding = 3;
std::array<struct sigaction, kSignals.size()> g_previous;
std::array<bool, kSignals.size()> g_installed{};

// Async-signal-safe: writes `frames N` for the frames counted.
void write_counted_frames() {
  const int fd = g_fd.load();
  std::atomic<long>* frames = g_frames.load();
  if (fd < 0 || !frames) return;
  const long n = frames->exchange(0);
  if (n <= 0) return;
  char text[32] = "frames ";
  auto [end, ec] = std::to_chars(text + 7, text + sizeof text - 1, n);
  *end++ = '\n';
  [[maybe_unused]] const auto written = ::write(fd, text, static_cast<std::size_t>(end - text));
}

extern "C" void on_ending_signal(int sig) {
  std::size_t i = 0;
  while (i < kSignals.size() && kSignals[i] != sig) ++i;
  const bool fault = i >= kEnding;
  // A signal sent to the app may reach any thread; the main thread may be
  // in the middle of a line, with these signals held back until it is done.
  if (!fault && !pthread_equal(pthread_self(), g_main_thread)) {
    pthread_kill(g_main_thread, sig);
    return;
  }
  write_counted_frames();
  if (i < kSignals.size()) sigaction(sig, &g_previous[i], nullptr);
  // An ending signal goes on to what it did before (end the app); a fault
  // returns to the faulting instruction, which faults again under the
  // handler it had before (the default, or the sanitizer's report).
  if (!fault) raise(sig);
}

extern "C" void on_exit_write_frames() { write_counted_frames(); }

// Holds back the ending signals on this thread while a line is written, so
// that their handler never writes in the middle of one.
class HoldSignals {
 public:
  explicit HoldSignals(bool active) : active_(active) {
    if (!active_) return;
    sigset_t set;
    sigemptyset(&set);
    for (std::size_t i = 0; i < kEnding; ++i) sigaddset(&set, kSignals[i]);
    pthread_sigmask(SIG_BLOCK, &set, &previous_);
  }
  ~HoldSignals() {
    if (active_) pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }
  HoldSignals(const HoldSignals&) = delete;
  HoldSignals& operator=(const HoldSignals&) = delete;

 private:
  bool active_;
  sigset_t previous_;
};

}  // namespace

ScriptWriter::ScriptWriter(std::ostream& out, std::uint64_t seed, const std::string& room, const std::string& step,
                           const std::vector<std::string>& commands)
    : out_(&out) {
  header(seed, room, step, commands);
}

ScriptWriter::ScriptWriter(const std::string& path, std::uint64_t seed, const std::string& room,
                           const std::string& step, const std::vector<std::string>& commands) {
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd_ < 0) throw std::runtime_error(std::strerror(errno));
  header(seed, room, step, commands);
  if (!error_.empty()) {
    ::close(fd_);
    throw std::runtime_error(error_);
  }
  g_main_thread = pthread_self();
  g_frames = &frames_;
  g_fd = fd_;
  static const bool at_exit = std::atexit(on_exit_write_frames) == 0;
  (void)at_exit;
  // A signal the app ignores (SIGPIPE, often) stays ignored: it ends nothing.
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    struct sigaction action {};
    action.sa_handler = on_ending_signal;
    sigemptyset(&action.sa_mask);
    g_installed[i] = sigaction(kSignals[i], nullptr, &g_previous[i]) == 0 && g_previous[i].sa_handler != SIG_IGN &&
                     sigaction(kSignals[i], &action, nullptr) == 0;
  }
}

ScriptWriter::~ScriptWriter() {
  finish();
  if (fd_ < 0) return;
  for (std::size_t i = 0; i < kSignals.size(); ++i)
    if (g_installed[i]) sigaction(kSignals[i], &g_previous[i], nullptr);
  g_fd = -1;
  g_frames = nullptr;
  ::close(fd_);
}

void ScriptWriter::header(std::uint64_t seed, const std::string& room, const std::string& step,
                          const std::vector<std::string>& commands) {
  line("# --seed " + std::to_string(seed));
  if (!room.empty()) line("# --room " + room);
  if (!step.empty()) line("# --step " + step);
  line("# replay: tracespell --headless --seed " + std::to_string(seed) + (room.empty() ? "" : " --room " + room) +
       (step.empty() ? "" : " --step " + step) + " --script FILE");
  for (const std::string& command : commands) line(command);
}

double ScriptWriter::quantise(double value) {
  const double q = std::round(value * 1000) / 1000;
  return q == 0 ? 0 : q;  // no -0 in the script
}

void ScriptWriter::line(const std::string& text) {
  if (out_) {
    *out_ << text << '\n';
    out_->flush();
    return;
  }
  if (!error_.empty()) return;
  const std::string whole = text + '\n';
  for (std::size_t at = 0; at < whole.size();) {
    const ssize_t n = ::write(fd_, whole.data() + at, whole.size() - at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error_ = n < 0 ? std::strerror(errno) : "nothing written";
      return;
    }
    at += static_cast<std::size_t>(n);
  }
}

void ScriptWriter::flush_frames() {
  HoldSignals hold(fd_ >= 0);
  const long n = frames_.exchange(0);
  if (n > 0) line("frames " + std::to_string(n));
}

void ScriptWriter::event(const EventMap& map) {
  HoldSignals hold(fd_ >= 0);
  flush_frames();
  line("ad " + map.dump());
}

void ScriptWriter::setting(const std::string& name, const std::string& value) {
  HoldSignals hold(fd_ >= 0);
  flush_frames();
  line("setting " + name + " " + value);
}

void ScriptWriter::frame(double x, double y, bool held) {
  {
    HoldSignals hold(fd_ >= 0 && (x != x_ || y != y_ || held != held_));
    if (x != x_ || y != y_) {
      flush_frames();
      line("pointer " + number(x) + " " + number(y));
      x_ = x;
      y_ = y;
    }
    if (held != held_) {
      flush_frames();
      line(held ? "down" : "up");
      held_ = held;
    }
  }
  if (frames_.fetch_add(1) + 1 >= kFramesPerLine) flush_frames();
}

bool ScriptWriter::finish() {
  flush_frames();
  if (out_) {
    out_->flush();
    if (!*out_ && error_.empty()) error_ = "the output failed";
  }
  return error_.empty();
}

}  // namespace ts
