// Opening a data file of the app's content (the sprite table, a layout,
// sounds.txt) so that every way it can be wrong is a DataError naming it:
// missing, a folder, a FIFO or device that would block start-up or never
// end, or a read that fails part way.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/data_error.hpp"

namespace ts {

// Opens `path` for reading; `missing` says what to do when it is not there.
inline std::ifstream open_data_file(const std::string& path, const std::string& missing) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (!fs::exists(status)) throw DataError(path + ": " + missing);
  if (!fs::is_regular_file(status)) throw DataError(path + ": not a regular file");
  std::ifstream in(path);
  if (!in) throw DataError(path + ": cannot be opened");
  return in;
}

// After reading `in` to its end: a read that failed rather than ended.
inline void check_read_whole(const std::ifstream& in, const std::string& path) {
  if (in.bad()) throw DataError(path + ": cannot be read to its end");
}

}  // namespace ts
