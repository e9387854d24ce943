/*
 * Runs the app headless for tests and reads back what it did. A Run feeds script lines to a
 * session that writes its log into memory, and the queries parse that log as one JSON record a
 * line. run_binary covers the same ground from outside, as a separate process with its input and
 * output in temporary files.
 */
#include "support/harness.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace ts::test {

AppContent& app() {
  // Loaded on the first call and kept for the whole process, so the tests in it share one content
  // object.
  static std::unique_ptr<AppContent> content = load_app(TRACESPELL_TEST_ASSETS);
  return *content;
}

bool is_item_room(const std::string& room) { return app().content.is_item_room(room); }

Run::Run(const std::string& room, std::uint64_t seed, Graphics* graphics) : Run(app(), room, seed, graphics) {}

Run::Run(AppContent& content, const std::string& room, std::uint64_t seed, Graphics* graphics) {
  SessionOptions options;
  options.seed = seed;
  options.room = room;
  options.graphics = graphics;
  session_ = std::make_unique<HeadlessSession>(content, log_, options);
}

Run::Run(const SessionOptions& options) { session_ = std::make_unique<HeadlessSession>(app(), log_, options); }

// Stops early once the session has finished. A line that fails is reported as a test failure
// without throwing, and the rest of the script is dropped, while the lines before it have already
// taken effect. Line numbers start again at 1 with each call.
Run& Run::script(const std::string& text) {
  ParseContext ctx;
  ctx.render = session_->rendering();
  std::istringstream in(text);
  std::string line;
  for (int n = 1; std::getline(in, line) && !session_->finished(); ++n) {
    try {
      if (auto c = parse_script_line(line, n, ctx)) session_->execute(*c);
    } catch (const ScriptError& e) {
      ADD_FAILURE() << "script line " << e.line << ": " << e.message;
      break;
    }
  }
  return *this;
}

// Parses the whole log anew on each call, so it can be used between scripts and sees what has been
// logged so far.
std::vector<nlohmann::json> Run::records() const {
  std::vector<nlohmann::json> out;
  std::istringstream in(log_.str());
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) out.push_back(nlohmann::json::parse(line));
  return out;
}

std::vector<nlohmann::json> Run::records(const std::string& type) const {
  std::vector<nlohmann::json> out;
  for (auto& r : records())
    if (r["type"] == type) out.push_back(r);
  return out;
}

std::vector<long> Run::sound_frames(const std::string& sound) const {
  std::vector<long> out;
  for (auto& r : records("sound"))
    if (r["sound"] == sound) out.push_back(r["frame"].get<long>());
  return out;
}

std::vector<std::string> Run::rooms() const {
  std::vector<std::string> out;
  for (auto& r : records("room")) out.push_back(r["room"].get<std::string>());
  return out;
}

namespace {
// A file that can't be opened reads as an empty string.
std::string slurp(const std::string& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

TempDir::TempDir() {
  char name[] = "/tmp/tracespell-test-XXXXXX";
  path_ = mkdtemp(name);
}

TempDir::~TempDir() {
  // Both calls report into ec rather than throw, since an exception must not leave a destructor.
  std::error_code ec;
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);  // a test may have locked it
  std::filesystem::remove_all(path_, ec);
}

ProcessResult run_binary(const std::vector<std::string>& args, const std::string& stdin_text) {
  char dir_template[] = "/tmp/tracespell-run-XXXXXX";
  const std::string dir = mkdtemp(dir_template);
  const std::string in_path = dir + "/in", out_path = dir + "/out", err_path = dir + "/err";
  // The temporary stream is closed at the end of this statement, so the input is complete on disk
  // before the child opens it.
  std::ofstream(in_path) << stdin_text;
  ProcessResult result;
  pid_t pid = fork();
  if (pid == 0) {
    if (!std::freopen(in_path.c_str(), "r", stdin) || !std::freopen(out_path.c_str(), "w", stdout) ||
        !std::freopen(err_path.c_str(), "w", stderr))
      _exit(127);
    std::vector<char*> argv;
    std::string binary = TRACESPELL_BINARY;
    argv.push_back(binary.data());
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(binary.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal has no exit status and gives -1.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = slurp(out_path);
  result.err = slurp(err_path);
  std::remove(in_path.c_str());
  std::remove(out_path.c_str());
  std::remove(err_path.c_str());
  rmdir(dir.c_str());
  return result;
}

long frames_in(const std::string& script) {
  long total = 0;
  std::istringstream lines(script);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("frames ", 0) == 0) total += std::stol(line.substr(7));
  return total;
}

}  // namespace ts::test
