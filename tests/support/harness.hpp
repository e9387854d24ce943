// Test helpers: the real app loaded from the build's assets, headless runs
// of scripts through the real world, and the event log read back as JSON.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/app.hpp"
#include "engine/progress.hpp"
#include "platform/headless/session.hpp"

namespace ts::test {

// The app as the build made it (kinds, sprites, rooms with layouts). Loaded
// once per test program and shared; tests must not change it.
AppContent& app();
// True for the room of an item of the build's content manifest.
bool is_item_room(const std::string& room);
// Progress in which these items have their trace step done.
inline std::map<std::string, StepSet> traced(const std::set<std::string>& items) {
  std::map<std::string, StepSet> out;
  for (const std::string& item : items) out[item].set(static_cast<size_t>(Step::Trace));
  return out;
}

// A headless session over the real app, its log kept in memory.
class Run {
 public:
  explicit Run(const std::string& room = "", std::uint64_t seed = 1, Graphics* graphics = nullptr);
  explicit Run(AppContent& content, const std::string& room = "", std::uint64_t seed = 1,
               Graphics* graphics = nullptr);
  // A session over the real app with these options (a progress file, ...).
  explicit Run(const SessionOptions& options);

  // Runs script lines (parsed and executed one by one; a bad line fails the test).
  Run& script(const std::string& text);
  Run& frames(long n) { session_->frames(n); return *this; }
  World& world() { return session_->world(); }
  HeadlessSession& session() { return *session_; }

  // Every log record so far.
  std::vector<nlohmann::json> records() const;
  // Records of one type (and optionally one value of a key).
  std::vector<nlohmann::json> records(const std::string& type) const;
  // Frames of the `sound` records of one sound.
  std::vector<long> sound_frames(const std::string& sound) const;
  // The log as written, one JSON record a line.
  std::string log_text() const { return log_.str(); }
  // The names of the rooms entered, in order.
  std::vector<std::string> rooms() const;

 private:
  std::ostringstream log_;
  std::unique_ptr<HeadlessSession> session_;
};

// A fresh folder under /tmp, removed with all it holds when the test ends.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  // The path of a file in it.
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Runs the real binary; returns its exit status, with stdout and stderr captured.
struct ProcessResult {
  int status = -1;
  std::string out;
  std::string err;
};
ProcessResult run_binary(const std::vector<std::string>& args, const std::string& stdin_text = "");

// The frames a script runs: the sum of its `frames N` lines.
long frames_in(const std::string& script);

}  // namespace ts::test
