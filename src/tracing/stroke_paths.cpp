#include "tracing/stroke_paths.hpp"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/data_error.hpp"

namespace ts::tracing {

namespace {

// "X,Y" as two finite numbers, or false.
bool parse_point(const std::string& word, Vec2& out) {
  const size_t comma = word.find(',');
  if (comma == std::string::npos || comma == 0 || comma + 1 == word.size()) return false;
  const std::string xs = word.substr(0, comma), ys = word.substr(comma + 1);
  char* end = nullptr;
  out.x = std::strtod(xs.c_str(), &end);
  if (*end != '\0') return false;
  out.y = std::strtod(ys.c_str(), &end);
  if (*end != '\0') return false;
  return std::isfinite(out.x) && std::isfinite(out.y);
}

}  // namespace

StrokePaths StrokePaths::load(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw DataError(path + ": cannot be read (the build writes it with the layouts)");
  StrokePaths out;
  std::vector<StrokePath>* room = nullptr;
  std::map<std::string, int> room_lines;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    std::istringstream words(line);
    std::string head;
    if (!(words >> head) || head[0] == '#') continue;
    if (head == "room") {
      std::string name, extra;
      if (!(words >> name) || (words >> extra)) throw DataError(path, number, "expected 'room NAME'");
      if (out.rooms_.count(name)) throw DataError(path, number, "room " + name + " is given twice");
      room = &out.rooms_[name];
      room_lines[name] = number;
    } else if (head == "stroke") {
      if (!room) throw DataError(path, number, "a stroke before any room line");
      StrokePath stroke;
      for (std::string word; words >> word;) {
        Vec2 p;
        if (!parse_point(word, p)) throw DataError(path, number, "'" + word + "': expected a point X,Y");
        stroke.push_back(p);
      }
      if (stroke.empty()) throw DataError(path, number, "a stroke needs at least one point X,Y");
      room->push_back(std::move(stroke));
    } else {
      throw DataError(path, number, "'" + head + "': lines start with 'room' or 'stroke'");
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
