// Child processes for the end-to-end tests: the app in a window, Xvfb,
// xdotool, each with its own environment and captured output.
#pragma once

#include <sys/types.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ts::test {

// Environment changes: a value sets the variable, nullopt removes it.
using EnvChanges = std::map<std::string, std::optional<std::string>>;

class Process {
 public:
  // Starts argv[0] (searched on PATH) with the changes to this environment.
  // Standard output and error go to the files given ("" discards them).
  // `report_fd`, when true, gives the child a pipe on its descriptor 3 that
  // read_report() reads (Xvfb -displayfd 3).
  Process(const std::vector<std::string>& argv, const EnvChanges& env, const std::string& out = "",
          const std::string& err = "", bool report_fd = false);
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  // The exit status, or nullopt when it has not ended within the time.
  std::optional<int> wait(double seconds);
  void signal(int sig);
  bool started() const { return pid_ > 0; }
  // A line the child wrote on descriptor 3, within the time ("" if none).
  std::string read_report(double seconds);

 private:
  pid_t pid_ = -1;
  int report_ = -1;
  std::optional<int> status_;
};

// Runs a command to its end (at most `seconds`), returning its status and output.
struct Output {
  int status = -1;
  std::string out;
  std::string err;
};
Output run_command(const std::vector<std::string>& argv, const EnvChanges& env, double seconds = 30);

// True when the program is on PATH.
bool on_path(const std::string& program);

std::string read_text(const std::string& path);

// Waits for `ok` to hold, asking every 50 ms; false if it still does not
// after `seconds`.
bool eventually(const std::function<bool()>& ok, double seconds);

}  // namespace ts::test
