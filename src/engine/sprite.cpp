/*
 * Turns the sprite manifest's text into a table looked up by name, and builds the image path of a
 * frame. Loading takes one line at a time, checks it and only then adds it, so a bad line throws
 * and no partly filled table is returned.
 */
#include "engine/sprite.hpp"

#include <fstream>
#include <sstream>

#include "engine/data_error.hpp"
#include "engine/data_file.hpp"

namespace ts {

std::string sprite_image_path(const std::string& assets_dir, const std::string& sprite, int frame) {
  return assets_dir + "/sprites/" + sprite + "_" + std::to_string(frame) + ".png";
}

void SpriteTable::add(SpriteInfo info) {
  std::string name = info.name;
  sprites_[name] = std::move(info);
}

// Entries are map nodes, so the pointer survives later additions; replacing that sprite changes
// what it points to.
const SpriteInfo* SpriteTable::find(const std::string& name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : &it->second;
}

SpriteTable SpriteTable::load(const std::string& path) {
  std::ifstream in = open_data_file(path, "the sprite table is missing");
  SpriteTable table;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    SpriteInfo info;
    std::string mask;
    // Blank and comment-only lines are skipped but still counted, keeping error line numbers true
    // to the file.
    if (!(words >> info.name)) continue;
    // A width of 12.5 fails here: 12 is read, then ".5" is no integer height.
    if (!(words >> info.width >> info.height >> info.xorigin >> info.yorigin >> info.frames >> mask >>
          info.mask.left >> info.mask.top >> info.mask.right >> info.mask.bottom)) {
      throw DataError(path, number,
                      "expected: name width height xorigin yorigin frames mask left top right bottom");
    }
    // World::run_frame wraps image_index by frames with fmod, which gives NaN for zero.
    if (info.width <= 0 || info.height <= 0 || info.frames <= 0)
      throw DataError(path, number, "sprite " + info.name + ": width, height and frames must be positive");
    if (mask == "rect") {
      info.mask.shape = Mask::Shape::Rect;
    } else if (mask == "ellipse") {
      info.mask.shape = Mask::Shape::Ellipse;
    } else if (mask == "none") {
      // Even "none" needs its four box numbers.
      info.mask.shape = Mask::Shape::None;
    } else {
      throw DataError(path, number, "mask '" + mask + "': valid values are rect, ellipse and none");
    }
    std::string extra;
    if (words >> extra) throw DataError(path, number, "unexpected '" + extra + "' after the mask");
    // Checked before add, which would silently replace the earlier entry.
    if (table.find(info.name)) throw DataError(path, number, "sprite " + info.name + " is listed twice");
    table.add(std::move(info));
  }
  // getline stops alike at the file's end and on a read error.
  check_read_whole(in, path);
  return table;
}

}  // namespace ts
