#include "platform/headless/runner.hpp"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <vector>

#include "engine/data_error.hpp"
#include "platform/headless/session.hpp"

namespace ts {

namespace {

// Longer than any script line has reason to be: a file of one endless line
// (/dev/zero, a binary) is refused at this length instead of filling memory.
constexpr std::size_t kMaxLineBytes = 1 << 20;

// One line of a script, without its newline; false at the end of the input.
bool read_script_line(std::istream& in, std::string& text, int line) {
  text.clear();
  std::streambuf* buffer = in.rdbuf();
  for (;;) {
    const int c = buffer->sbumpc();
    if (c == std::char_traits<char>::eof()) return !text.empty();
    if (c == '\n') return true;
    if (text.size() == kMaxLineBytes)
      throw ScriptError{line, "the line is longer than " + std::to_string(kMaxLineBytes) + " bytes (is this a script?)"};
    text.push_back(static_cast<char>(c));
  }
}

void say(const std::string& where, const ScriptError& e) {
  std::cerr << printable(where) << ": line " << e.line << ": " << printable(e.message) << "\n";
}

}  // namespace

int run_headless(const HeadlessOptions& options, AppContent& app) {
  ParseContext ctx;
  ctx.render = options.graphics != nullptr;
  ctx.kind_known = [&](const std::string& kind) { return app.kinds.find(kind) != nullptr; };

  // A script file is checked whole before the first frame runs.
  std::vector<ScriptCommand> commands;
  std::ifstream file;
  const bool from_stdin = options.script == "-";
  const std::string where = from_stdin ? "standard input" : options.script;
  if (!from_stdin) {
    std::error_code ec;
    if (std::filesystem::is_directory(options.script, ec)) {
      std::cerr << "tracespell: cannot read script " << printable(options.script) << ": it is a folder\n";
      return 1;
    }
    file.open(options.script);
    if (!file) {
      std::cerr << "tracespell: cannot open script " << printable(options.script) << "\n";
      return 1;
    }
    std::string text;
    try {
      for (int line = 1; read_script_line(file, text, line); ++line)
        if (auto c = parse_script_line(text, line, ctx)) commands.push_back(std::move(*c));
    } catch (const ScriptError& e) {
      say(where, e);
      return 2;
    }
  }

  std::ofstream log_file;
  if (options.log != "-") {
    log_file.open(options.log);
    if (!log_file) {
      std::cerr << "tracespell: cannot write log " << printable(options.log) << ": " << std::strerror(errno) << "\n";
      return 1;
    }
  }
  std::ostream& log = options.log == "-" ? std::cout : log_file;
  // The log is flushed after every command: a write that failed (a full
  // disk, a closed pipe) ends the run there, said.
  const auto log_lost = [&] {
    if (log.good()) return false;
    std::cerr << "tracespell: cannot write log " << (options.log == "-" ? "to standard output" : printable(options.log))
              << " (disk full or output closed)\n";
    return true;
  };

  try {
    SessionOptions so;
    so.seed = options.seed;
    so.room = options.room;
    so.graphics = options.graphics;
    so.progress = options.progress;
    so.settings = options.settings;
    so.step = options.step;
    HeadlessSession session(app, log, so);
    if (log_lost()) return 1;
    auto run = [&](const ScriptCommand& c) -> int {
      try {
        session.execute(c);
      } catch (const ScriptError& e) {
        say(where, e);
        return 2;
      }
      return log_lost() ? 1 : 0;
    };
    if (from_stdin) {
      std::string text;
      for (int line = 1; !session.finished(); ++line) {
        std::optional<ScriptCommand> c;
        try {
          if (!read_script_line(std::cin, text, line)) break;
          c = parse_script_line(text, line, ctx);
        } catch (const ScriptError& e) {
          say(where, e);
          return 2;
        }
        if (c)
          if (int rc = run(*c)) return rc;
      }
    } else {
      for (const ScriptCommand& c : commands) {
        if (session.finished()) break;
        if (int rc = run(c)) return rc;
      }
    }
    session.log().flush();
    if (log_lost()) return 1;
  } catch (const DataError& e) {
    std::cerr << "tracespell: " << e.what() << "\n";
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "tracespell: " << printable(e.what()) << "\n";
    return 1;
  }
  return 0;
}

}  // namespace ts
