// The child's progress kept in one small file on the device (JSON: a format
// name, a version and, for each item with any step done, the names of its
// steps done). Files of the first version, a list of the items traced, are
// read as they are: each item listed has its trace step done.
//
// Several programs may keep the same file at once (two windows, a
// `tracespell --reset-progress` while the app is open). Each writing takes
// the file's lock, reads the file again and applies to it only what this
// program did since it last read or wrote it: what another did is kept, and
// a reset made elsewhere stays made. The file is written whole at each step
// newly done, never on a frame without one: to a temporary file of a unique
// name beside it, flushed to the disk, renamed over the old one and the
// folder flushed, so that at any moment the file is the old state or the new
// one. A program that only reads sees the other's changes too: each question
// first looks whether the file changed.
//
// A reset keeps what it forgot beside the file (PATH.reset-TIMESTAMP, the
// newest only), so that undo_reset() can put it back, merged with what was
// done since; that works for a reset made by another program too.
//
// A file that cannot be used is never written over. One the app wrote (in
// the app's own data folder), or plainly a damaged progress file, is set
// aside under a name with a timestamp and the run starts with no progress;
// anything else (a folder, a FIFO, another program's file) is refused and
// left alone, and the progress is kept for the run only. Names the app does
// not know (an item a later version dropped) are left out and a copy of the
// file is kept aside. When the disk refuses the writing (read-only, full)
// the progress is kept for the run and the next step done tries again. Each
// such thing is said once on the debug output.
#pragma once

#include <sys/types.h>

#include <functional>
#include <iosfwd>
#include <map>
#include <string>

#include "engine/progress.hpp"
#include "session/session_services.hpp"

namespace ts {

class ProgressFile final : public ProgressStore {
 public:
  using Report = std::function<void(const std::string&)>;
  using Known = std::function<bool(const std::string&)>;
  static constexpr int kVersion = 2;

  // Where the file is: the app's own (its data folder: whatever is there is
  // the app's), or one the user named (only what is plainly a progress file
  // is ever set aside).
  enum class Place { AppData, Named };

  // Reads the file at `path` (none there: no progress yet). `known` tells
  // whether a name is an item's. `report` gets the lines for the debug output.
  ProgressFile(std::string path, Known known, Report report, Place place = Place::AppData);

  using ProgressStore::done;
  bool done(const std::string& item, Step step) const override;
  bool mark_done(const std::string& item, Step step) override;
  void reset() override;
  bool can_undo_reset() const override;
  bool undo_reset() override;
  const std::map<std::string, StepSet>& items() const override;
  std::map<std::string, StepSet> undoable() const override;

  const std::string& path() const { return path_; }
  // False when the file there cannot be used and stays where it was:
  // nothing is written over it in this run.
  bool writable() const { return writable_; }
  // Whether the last writing reached the disk (true before any).
  bool saved() const { return saved_; }
  // The file kept by the newest reset, if any.
  std::string reset_file() const;

 private:
  struct Identity {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = -1;
    long long mtime_ns = -1;
    bool operator==(const Identity&) const = default;
  };
  enum class Found { Absent, Good, SetAside, Refused };

  // Reads the file; with `act`, sets aside or refuses what it cannot use
  // (reporting it), otherwise only looks. Fills `state` for Good.
  Found read(std::map<std::string, StepSet>& state, bool act);
  // Sets the file aside as PATH.WHY-TIMESTAMP; false when it cannot be.
  bool set_aside(const std::string& why, const std::string& what);
  // Re-reads the file when it changed since it was last read or written.
  void refresh() const;
  // Under the lock: the file as it stands now ({} when absent or set aside);
  // false when it must not be written.
  bool current(std::map<std::string, StepSet>& state);
  // Writes `state` as the file; true when it reached the disk.
  bool write(const std::map<std::string, StepSet>& state);
  // Writes what this program did since it last synced, merged with the file.
  void save();
  void remember_identity();
  void report_once(const std::string& what);

  std::string path_;
  Known known_;
  Report report_;
  Place place_;
  bool writable_ = true;
  bool said_unsaved_ = false;
  bool said_unlocked_ = false;
  bool saved_ = true;
  mutable std::map<std::string, StepSet> items_;  // what the program sees: the file and what it did since
  mutable std::map<std::string, StepSet> base_;   // the file as last read or written
  std::map<std::string, StepSet> done_since_;     // steps done since, not yet in the file
  bool reset_since_ = false;                      // a reset not yet in the file
  bool rewrite_ = false;                          // the file holds names left out: write it again
  std::map<std::string, StepSet> forgotten_;      // the last reset's, when no file could keep it
  mutable Identity seen_;
};

// The file's text for these items' steps done.
std::string progress_text(const std::map<std::string, StepSet>& items);

// `tracespell --reset-progress`: says what the file at `path` holds, asks on
// `in` for a "yes", and only then resets it (undoable in the parents'
// corner); nothing is touched before the answer. Returns the exit status: 0
// reset, declined or nothing to reset; 1 when it cannot be. `known` tells
// the items a progress file may name.
int reset_progress_command(const std::string& path, ProgressFile::Place place, const ProgressFile::Known& known,
                           std::istream& in, std::ostream& out, std::ostream& err);

// Whether `path`, named with --progress, may be used as a progress file:
// absent, or a regular file that is a progress file or plainly a damaged
// one. Otherwise false with why in `why` ("it is a folder", ...).
bool usable_progress_path(const std::string& path, std::string& why);

// $XDG_DATA_HOME/tracespell/progress.json, with ~/.local/share when
// XDG_DATA_HOME is unset or not an absolute path; empty when there is no home.
std::string default_progress_path();

// A session's progress store: the file at `path`, or one for the run only
// when `path` is empty. `known` tells the items a progress file may name.
ProgressMaker progress_file_maker(std::string path, std::function<bool(const std::string&)> known,
                                  ProgressFile::Place place = ProgressFile::Place::Named);

}  // namespace ts
