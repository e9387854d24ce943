// Opening a data file of the app's content (the sprite table, a layout,
// sounds.txt) so that every way it can be wrong is a DataError naming it:
// missing, a folder, a FIFO or device that would block start-up or never
// end, or a read that fails part way.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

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

// The words of a line, split at white space, into `words` (kept from line
// to line: no allocation a line), as strings or as views into `text`. By
// hand: a string stream a line was most of the time of loading the layouts
// (tens of thousands of lines).
template <class Word>
void split_words(std::string_view text, std::vector<Word>& words) {
  std::size_t count = 0;
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
  for (std::size_t i = 0, n = text.size(); i < n;) {
    while (i < n && blank(text[i])) ++i;
    if (i == n) break;
    std::size_t j = i;
    while (j < n && !blank(text[j])) ++j;
    if (count == words.size()) words.emplace_back();
    if constexpr (std::is_same_v<Word, std::string_view>) {
      words[count++] = text.substr(i, j - i);
    } else {
      words[count++].assign(text.substr(i, j - i));
    }
    i = j;
  }
  words.resize(count);
}

// After reading `in` to its end: a read that failed rather than ended.
inline void check_read_whole(const std::ifstream& in, const std::string& path) {
  if (in.bad()) throw DataError(path + ": cannot be read to its end");
}

}  // namespace ts
