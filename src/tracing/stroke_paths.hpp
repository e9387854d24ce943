// The strokes of every tracing room in room pixels, in writing order, as the
// build writes them beside the layouts (data/tracing_paths.txt, made from the
// glyph stroke data by tools/rooms/tracing.py). The hint travels them.
//
//   room NAME
//   stroke X,Y X,Y ...      one line a stroke, in its writing direction; a dot is one point
//
// `#` at the start of a line starts a comment.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/geometry.hpp"

namespace ts::tracing {

using StrokePath = std::vector<Vec2>;

class StrokePaths {
 public:
  // Reads and checks the file. Throws DataError (file:line: what).
  static StrokePaths load(const std::string& path);
  // The room's strokes in writing order, or null for a room without any.
  const std::vector<StrokePath>* find(const std::string& room) const;
  bool empty() const { return rooms_.empty(); }
  // Every room with strokes, by name.
  const std::map<std::string, std::vector<StrokePath>>& rooms() const { return rooms_; }

 private:
  std::map<std::string, std::vector<StrokePath>> rooms_;
};

}  // namespace ts::tracing
