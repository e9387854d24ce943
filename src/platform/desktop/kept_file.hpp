// Small files the app keeps on the device (the parents' settings): read
// whole without hanging on anything that is not a plain file, written so
// that at every moment the file is the old text or the new one, and set
// aside under a dated name when it cannot be used.
#pragma once

#include <cstddef>
#include <string>

namespace ts {

// What reading a kept file found.
struct KeptRead {
  enum class State { Read, Missing, NotAFile, TooLarge, Failed };
  State state = State::Missing;
  std::string text;   // the bytes, when Read
  std::string error;  // why not, when Failed
};

// Reads the file at `path` whole, at most `max_bytes`. Opens without
// blocking, so a FIFO or a device there is reported as NotAFile, never read
// and never waited on.
KeptRead read_kept_file(const std::string& path, std::size_t max_bytes);

// Writes `text` to `path` atomically: into a new temporary file beside it
// under a unique name (created with O_EXCL|O_NOFOLLOW, so no file or link
// already there is followed or written into), flushed to the disk, renamed
// over `path`, and the folder flushed. Makes the folder when missing.
// Returns "" on success, else what failed (the temporary file is removed).
std::string write_kept_file(const std::string& path, const std::string& text);

// Renames the file at `path` to PATH.WHY-TIMESTAMP (with -2, -3, ... when
// that is taken). Returns the new name, or "" with `error` set.
std::string set_kept_file_aside(const std::string& path, const std::string& why, std::string& error);

// $XDG_CONFIG_HOME/tracespell/NAME, with ~/.config when XDG_CONFIG_HOME is
// unset or not an absolute path; empty when there is no home.
std::string config_file_path(const std::string& name);

}  // namespace ts
