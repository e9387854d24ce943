// Small data files the app keeps on the device (the child's progress), read
// and written so that no other file is ever followed, overwritten or waited
// on: reading opens without blocking and takes regular files only; writing
// goes to a temporary file of a unique name, created new, never through a
// link, flushed to the disk and renamed over the old one, the folder flushed
// after; a lock file beside the file lets several programs take turns.
#pragma once

#include <sys/types.h>

#include <string>

namespace ts {

struct SmallFile {
  enum class Status {
    Read,        // `text` holds the file (at most the limit and a little more)
    Absent,      // no file there
    NotRegular,  // a folder, a FIFO, a device or a socket: never read, written or renamed
    Unreadable,  // it is there and cannot be read (`error`)
  };
  Status status = Status::Absent;
  std::string text;
  int error = 0;          // errno for Unreadable
  std::string kind;       // for NotRegular: "a folder", "a FIFO", ...
  bool truncated = false;  // the file is larger than the limit
};

// Reads the file at `path`, at most `limit` bytes (a larger file is
// `truncated`). Symbolic links are followed: a user may link the file
// elsewhere.
SmallFile read_small_file(const std::string& path, size_t limit);

// Writes `text` as the whole file at `path` atomically. Returns 0, or the
// errno of what failed with `what` saying which step ("cannot create X").
int write_file_atomically(const std::string& path, const std::string& text, std::string& what);

// Makes `to` a new file holding `text` (never over an existing one); 0 or an errno.
int write_new_file(const std::string& to, const std::string& text);

// Deletes the temporary files that writings of `path` left behind (a program
// killed half-way). Only while holding the file's lock.
void remove_stale_temporaries(const std::string& path);

// An exclusive flock on PATH.lock, a file beside PATH kept for that (never
// removed: removing a lock file races with its next taker). Waits up to
// `wait_ms` for another holder; `held()` false when it got none.
class FileLock {
 public:
  FileLock(const std::string& path, int wait_ms);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  bool held() const { return held_; }
  // Why it is not held (errno), 0 when held or the wait ran out.
  int error() const { return error_; }

 private:
  int fd_ = -1;
  bool held_ = false;
  int error_ = 0;
};

// "20270102T232350.123456789Z": UTC, with nanoseconds, so that names made
// with it sort in time order.
std::string file_timestamp();

}  // namespace ts
