/*
 * Loads the stroke file into a map from room name to strokes and looks rooms up in it. load()
 * makes one pass over the text: a room line opens an entry, the stroke lines after it append to
 * that entry, and a malformed line throws with its number. Rooms left without strokes are caught
 * after the pass, so a list that find() returns from a loaded object holds at least one stroke,
 * and each stroke at least one point.
 */
#include "tracing/stroke_paths.hpp"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

#include "engine/data_error.hpp"
#include "engine/data_file.hpp"

namespace ts::tracing {

namespace {

// "X,Y" as two finite numbers, or false.
bool parse_point(std::string_view word, Vec2& out) {
  // Only the first comma splits, so "1,2,3" leaves "2,3" for y, which fails because the number
  // ends before the text does. On false, out.x may already have been written.
  const size_t comma = word.find(',');
  if (comma == std::string_view::npos || comma == 0 || comma + 1 == word.size()) return false;
  const auto number = [](std::string_view text, double& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars also accepts "inf" and "nan", hence the separate finite test; the end test turns
    // down trailing text such as "12px".
    return ec == std::errc() && ptr == end && std::isfinite(value);
  };
  return number(word.substr(0, comma), out.x) && number(word.substr(comma + 1), out.y);
}

}  // namespace

StrokePaths StrokePaths::load(const std::string& path) {
  // Read whole and split by hand: the file holds some 200,000 points.
  std::ifstream in = open_data_file(path, "cannot be read (the build writes it with the layouts)");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  check_read_whole(in, path);
  StrokePaths out;
  std::vector<StrokePath>* room = nullptr;
  // Kept for the check after the loop, so that a room without strokes is reported at its own line.
  std::map<std::string, int> room_lines;
  std::vector<std::string_view> words;
  std::size_t at = 0;
  for (int number = 1; at < text.size(); ++number) {
    std::size_t eol = text.find('\n', at);
    if (eol == std::string::npos) eol = text.size();
    split_words(std::string_view(text).substr(at, eol - at), words);
    // When the last line has no newline, eol is the text's size, so this steps past the end and
    // the loop stops.
    at = eol + 1;
    if (words.empty() || words[0][0] == '#') continue;
    const std::string_view head = words[0];
    if (head == "room") {
      if (words.size() != 2) throw DataError(path, number, "expected 'room NAME'");
      const std::string name(words[1]);
      if (out.rooms_.count(name)) throw DataError(path, number, "room " + name + " is given twice");
      // Inserting into a std::map does not move its other elements, so the pointer stays valid
      // while strokes are appended through it.
      room = &out.rooms_[name];
      room_lines[name] = number;
    } else if (head == "stroke") {
      if (!room) throw DataError(path, number, "a stroke before any room line");
      StrokePath stroke;
      stroke.reserve(words.size() - 1);
      for (std::size_t i = 1; i < words.size(); ++i) {
        Vec2 p;
        if (!parse_point(words[i], p))
          throw DataError(path, number, "'" + std::string(words[i]) + "': expected a point X,Y");
        stroke.push_back(p);
      }
      if (stroke.empty()) throw DataError(path, number, "a stroke needs at least one point X,Y");
      room->push_back(std::move(stroke));
    } else {
      throw DataError(path, number, "'" + std::string(head) + "': lines start with 'room' or 'stroke'");
    }
  }
  for (const auto& [name, strokes] : out.rooms_)
    if (strokes.empty()) throw DataError(path, room_lines[name], "room " + name + " has no strokes");
  return out;
}

const std::vector<StrokePath>* StrokePaths::find(const std::string& room) const {
  auto it = rooms_.find(room);
  return it == rooms_.end() ? nullptr : &it->second;
}

}  // namespace ts::tracing
