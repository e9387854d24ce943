/*
 * Starts, watches and ends child programs for the tests. The constructor forks and executes,
 * wait() polls for the end and remembers the status, and the destructor kills and reaps a child
 * whose end was not yet collected. The remembered status guards the pid: once it is set, neither
 * signal() nor the destructor uses the pid, which the system may have given to another process.
 * run_command() builds on this, capturing output in temporary files.
 */
#include "process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace ts::test {

namespace {
void redirect(int fd, const std::string& path) {
  const int file = open(path.empty() ? "/dev/null" : path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (file >= 0) {
    dup2(file, fd);
    close(file);
  }
}
}  // namespace

Process::Process(const std::vector<std::string>& argv, const EnvChanges& env, const std::string& out,
                 const std::string& err, bool report_fd) {
  int pipe_fds[2] = {-1, -1};
  // On failure pid_ stays -1, so started() is false and wait() returns nullopt at once.
  if (report_fd && pipe(pipe_fds) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    for (const auto& [name, value] : env) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
    const int null_in = open("/dev/null", O_RDONLY);
    dup2(null_in, 0);
    redirect(1, out);
    redirect(2, err);
    if (report_fd) {
      close(pipe_fds[0]);
      dup2(pipe_fds[1], 3);
    }
    std::vector<char*> args;
    std::vector<std::string> copy = argv;
    for (auto& a : copy) args.push_back(a.data());
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // Reached only when execvp fails. _exit skips the exit handlers and buffered output that the
    // child inherited from the test program.
    _exit(127);
  }
  if (report_fd) {
    // The parent's copy of the write end must go, or read_report() would never see the end of the
    // pipe when the child closes its own.
    close(pipe_fds[1]);
    report_ = pipe_fds[0];
  }
}

Process::~Process() {
  if (pid_ > 0 && !status_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (report_ >= 0) close(report_);
}

std::optional<int> Process::wait(double seconds) {
  if (status_ || pid_ <= 0) return status_;
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // The body runs before the clock is checked, so wait(0) still asks once.
  do {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      // A death by signal maps above 128: SIGKILL, signal 9, gives 137.
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      return status_;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (std::chrono::steady_clock::now() < until);
  return std::nullopt;
}

void Process::signal(int sig) {
  if (pid_ > 0 && !status_) kill(pid_, sig);
}

std::string Process::read_report(double seconds) {
  std::string line;
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (report_ >= 0 && std::chrono::steady_clock::now() < until) {
    pollfd p{report_, POLLIN, 0};
    // Short polls let the loop notice the deadline even when the child stays silent.
    if (poll(&p, 1, 100) <= 0) continue;
    char c = 0;
    if (read(report_, &c, 1) != 1) break;
    if (c == '\n') return line;
    line += c;
  }
  return line;
}

Output run_command(const std::vector<std::string>& argv, const EnvChanges& env, double seconds) {
  const std::string base = std::filesystem::temp_directory_path() / ("ts-cmd-" + std::to_string(getpid()));
  Output result;
  {
    Process p(argv, env, base + ".out", base + ".err");
    // A timeout gives -1, and the end of this block then kills the child before its files are
    // read.
    result.status = p.wait(seconds).value_or(-1);
  }
  result.out = read_text(base + ".out");
  result.err = read_text(base + ".err");
  std::filesystem::remove(base + ".out");
  std::filesystem::remove(base + ".err");
  return result;
}

bool on_path(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (access((dir + "/" + program).c_str(), X_OK) == 0) return true;
  return false;
}

std::string read_text(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool eventually(const std::function<bool()>& ok, double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    if (ok()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // One last try, for a condition that came true during the final sleep.
  return ok();
}

}  // namespace ts::test
