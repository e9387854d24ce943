#include "platform/headless/runner.hpp"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>
#include <vector>

#include "engine/data_error.hpp"
#include "engine/settings.hpp"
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

// Takes the commands at the top of a script that say where its session
// starts (a recording's) into the session's options, each checked against
// the app and the command line: a recording replays only as it was made.
class SessionStart {
 public:
  SessionStart(const HeadlessOptions& options, SessionOptions& session) : options_(options), session_(session) {}

  void take(const ScriptCommand& c) {
    using Op = ScriptCommand::Op;
    const char* name = c.op == Op::Version    ? "version"
                       : c.op == Op::Seed     ? "seed"
                       : c.op == Op::Room     ? "room"
                       : c.op == Op::Progress ? "progress"
                                              : "settings";
    if (!given_.insert(c.op).second) throw ScriptError{c.line, std::string(name) + ": given twice"};
    switch (c.op) {
      case Op::Version:
        if (c.word != options_.version)
          throw ScriptError{c.line, "version: the recording was made by tracespell " + c.word + ", this is tracespell " +
                                        options_.version + ", which may not replay it the same (replay it with " +
                                        c.word + ")"};
        break;
      case Op::Seed:
        if (options_.seed && *options_.seed != c.seed)
          throw ScriptError{c.line, "seed " + std::to_string(c.seed) + ": the command line's --seed " +
                                        std::to_string(*options_.seed) + " differs"};
        session_.seed = c.seed;
        break;
      case Op::Room:
        if (!options_.room.empty() && options_.room != c.word)
          throw ScriptError{c.line, "room " + c.word + ": the command line's --room " + options_.room + " differs"};
        session_.room = c.word;
        break;
      case Op::Progress: {
        if (!options_.progress.empty())
          throw ScriptError{c.line, "progress: the script brings the progress its session started with; give no "
                                    "--progress FILE"};
        StartingProgress start;
        progress_from_json(c.map, [](const std::string&) { return true; }, start.done, start.undo);
        session_.starting_progress = std::move(start);
        break;
      }
      case Op::Settings:
        if (!options_.settings.empty())
          throw ScriptError{c.line, "settings: the script brings the settings its session started with; give no "
                                    "--settings FILE"};
        session_.start_settings = settings_from_json(c.map);
        break;
      default:
        break;
    }
  }

 private:
  const HeadlessOptions& options_;
  SessionOptions& session_;
  std::set<ScriptCommand::Op> given_;
};

}  // namespace

int run_headless(const HeadlessOptions& options, AppContent& app) {
  ParseContext ctx;
  ctx.render = options.graphics != nullptr;
  ctx.kind_known = [&](const std::string& kind) { return app.kinds.find(kind) != nullptr; };
  ctx.room_known = [&](const std::string& room) { return app.rooms.find(room) != kNoRoom; };
  ctx.item_known = [&](const std::string& room) { return app.content.is_item_room(room); };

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
      bool started = false;
      for (int line = 1; read_script_line(file, text, line); ++line) {
        if (auto c = parse_script_line(text, line, ctx)) {
          if (c->starts_session() && started)
            throw ScriptError{line, "this command says where the session starts: it comes only at the top of a "
                                    "script, before its first other command"};
          started = started || !c->starts_session();
          commands.push_back(std::move(*c));
        }
      }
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
    SessionStart start(options, so);
    // The session starts at the script's first command that is not about
    // where it starts (or at its end).
    std::unique_ptr<HeadlessSession> session;
    const auto begin = [&] {
      if (!session) session = std::make_unique<HeadlessSession>(app, log, so);
      return !log_lost();
    };
    auto run = [&](const ScriptCommand& c) -> int {
      try {
        if (c.starts_session() && !session) {
          start.take(c);
          return 0;
        }
        if (!begin()) return 1;
        session->execute(c);
      } catch (const ScriptError& e) {
        say(where, e);
        return 2;
      }
      return log_lost() ? 1 : 0;
    };
    if (from_stdin) {
      std::string text;
      for (int line = 1; !session || !session->finished(); ++line) {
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
      // A file's commands about the start are all taken before the first frame runs.
      for (const ScriptCommand& c : commands) {
        if (!c.starts_session()) break;
        if (int rc = run(c)) return rc;
      }
      for (const ScriptCommand& c : commands) {
        if (c.starts_session()) continue;
        if (session && session->finished()) break;
        if (int rc = run(c)) return rc;
      }
    }
    if (!begin()) return 1;
    session->log().flush();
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
