#include "platform/headless/runner.hpp"

#include <fstream>
#include <iostream>
#include <vector>

#include "engine/data_error.hpp"
#include "platform/headless/session.hpp"

namespace ts {

int run_headless(const HeadlessOptions& options, AppContent& app) {
  ParseContext ctx;
  ctx.render = options.graphics != nullptr;
  ctx.kind_known = [&](const std::string& kind) { return app.kinds.find(kind) != nullptr; };

  // A script file is checked whole before the first frame runs.
  std::vector<ScriptCommand> commands;
  std::ifstream file;
  const bool from_stdin = options.script == "-";
  if (!from_stdin) {
    file.open(options.script);
    if (!file) {
      std::cerr << "tracespell: cannot open script " << options.script << "\n";
      return 1;
    }
    std::string text;
    for (int line = 1; std::getline(file, text); ++line) {
      try {
        if (auto c = parse_script_line(text, line, ctx)) commands.push_back(std::move(*c));
      } catch (const ScriptError& e) {
        std::cerr << options.script << ": line " << e.line << ": " << e.message << "\n";
        return 2;
      }
    }
  }

  std::ofstream log_file;
  if (options.log != "-") {
    log_file.open(options.log);
    if (!log_file) {
      std::cerr << "tracespell: cannot write log " << options.log << "\n";
      return 1;
    }
  }
  std::ostream& log = options.log == "-" ? std::cout : log_file;
  const std::string where = from_stdin ? "standard input" : options.script;

  try {
    SessionOptions so;
    so.seed = options.seed;
    so.room = options.room;
    so.graphics = options.graphics;
    so.progress = options.progress;
    HeadlessSession session(app, log, so);
    auto run = [&](const ScriptCommand& c) -> int {
      try {
        session.execute(c);
      } catch (const ScriptError& e) {
        std::cerr << where << ": line " << e.line << ": " << e.message << "\n";
        return 2;
      }
      return 0;
    };
    if (from_stdin) {
      std::string text;
      for (int line = 1; !session.finished() && std::getline(std::cin, text); ++line) {
        std::optional<ScriptCommand> c;
        try {
          c = parse_script_line(text, line, ctx);
        } catch (const ScriptError& e) {
          std::cerr << where << ": line " << e.line << ": " << e.message << "\n";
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
  } catch (const DataError& e) {
    std::cerr << "tracespell: " << e.what() << "\n";
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "tracespell: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace ts
