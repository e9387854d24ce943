// The child's progress kept in one small file on the device (JSON: a format
// name, a version and, for each item with any step done, the names of its
// steps done). Files of the first version, a list of the items traced, are
// read as they are: each item listed has its trace step done.
//
// The file is written whole at each item newly done, never on a frame
// without one: to a temporary file beside it, flushed to the disk, renamed
// over the old one, and the folder flushed, so that at any moment the file
// is the old state or the new one. A file that cannot be used (damaged,
// written by a newer version, unreadable) is set aside under a name with a
// timestamp and the run starts with no progress; one that cannot even be set
// aside is left alone and nothing is written over it. When the disk refuses
// the writing (read-only, full) the progress is kept for the run only. Each
// such thing is said once on the debug output.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "engine/progress.hpp"
#include "session/session_services.hpp"

namespace ts {

class ProgressFile final : public MemoryProgress {
 public:
  using Report = std::function<void(const std::string&)>;
  static constexpr int kVersion = 2;

  // Reads the file at `path` (none there: no progress yet). `known` tells
  // whether a name is an item's; a file naming anything else is damaged.
  // `report` gets the lines for the debug output.
  ProgressFile(std::string path, std::function<bool(const std::string&)> known, Report report);

  bool mark_done(const std::string& item, Step step) override;
  void reset() override;
  bool undo_reset() override;

  const std::string& path() const { return path_; }
  // False when a file that could not be read stays where it was: nothing is
  // written over it in this run.
  bool writable() const { return writable_; }
  // Whether the last writing reached the disk (true before any).
  bool saved() const { return saved_; }

 private:
  void load();
  // Sets the file aside as PATH.WHY-TIMESTAMP; false when it cannot be.
  bool set_aside(const std::string& why, const std::string& what);
  void save();

  std::string path_;
  std::function<bool(const std::string&)> known_;
  Report report_;
  bool writable_ = true;
  bool said_unsaved_ = false;
  bool saved_ = true;
};

// The file's text for these items' steps done.
std::string progress_text(const std::map<std::string, StepSet>& items);

// `tracespell --reset-progress`: says what the file at `path` holds, asks on
// `in` for a "yes", and only then writes it with nothing done. Returns the
// exit status: 0 reset, declined or nothing to reset; 1 when it cannot be.
// `known` tells the items a progress file may name.
int reset_progress_command(const std::string& path, const std::function<bool(const std::string&)>& known,
                           std::istream& in, std::ostream& out, std::ostream& err);

// $XDG_DATA_HOME/tracespell/progress.json, with ~/.local/share when
// XDG_DATA_HOME is unset or not an absolute path; empty when there is no home.
std::string default_progress_path();

// A session's progress store: the file at `path`, or one for the run only
// when `path` is empty. `known` tells the items a progress file may name.
ProgressMaker progress_file_maker(std::string path, std::function<bool(const std::string&)> known);

}  // namespace ts
