/*
 * Reads the .layout files, which set the rooms' sizes, speeds and backgrounds and place instances
 * in them. load_layouts sorts the folder's files and passes each to load_layout_file, which adds
 * to the shared RoomCatalogue line by line; then it makes sure that no room of the room order is
 * left empty. Within a file a room line chooses the room that the instance lines after it go to.
 * The kinds and sprites must be registered before this runs, because the names are looked up as
 * the lines are read. Faults are thrown as DataError, those in a line with its file and number.
 */
#include "assets/layouts.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/data_error.hpp"
#include "engine/data_file.hpp"

namespace ts {

namespace {

// The whole text has to be used up: "12x" stops short of the end and an empty text has no number,
// so both are refused. from_chars ignores the locale, so the decimal sign is a point on every
// machine.
double parse_number(const std::string& text, const std::string& path, int line, std::string_view what) {
  double value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) throw DataError(path, line, std::string(what) + " '" + text + "' is not a number");
  return value;
}

// As parse_number, but "2.5" is refused because reading stops at the point, and so is a value too
// large for an int.
int parse_int(const std::string& text, const std::string& path, int line, std::string_view what) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) throw DataError(path, line, std::string(what) + " '" + text + "' is not a whole number");
  return value;
}

// Splits at the first "=": "depth=5" gives "depth" and "5". A word without one gives an empty
// value, which the number options then refuse.
std::pair<std::string, std::string> split_option(const std::string& word) {
  auto eq = word.find('=');
  if (eq == std::string::npos) return {word, ""};
  return {word.substr(0, eq), word.substr(eq + 1)};
}

}  // namespace

// Lines take effect as they are read, so after a throw the catalogue still holds what the earlier
// lines put in; the caller should give it up.
void load_layout_file(RoomCatalogue& rooms, const std::string& path, const KindRegistry& kinds,
                      const SpriteTable& sprites) {
  std::ifstream in = open_data_file(path, "the layout file is missing");
  // The room that instance lines go to, null until the first room line. Rooms are added only while
  // a room line is handled, and the pointer is fetched again after that, so it is not kept across
  // an add.
  Room* room = nullptr;
  std::string text;
  std::vector<std::string> words;  // kept from line to line: no allocation a line
  // Kinds whose own sprite is known to be in the table: looked up once a file,
  // not once for each of the thousands of placements of a kind.
  std::unordered_set<const Kind*> kind_sprite_found;
  // One string for the whole file, shared by its placements, so thousands of them do not each
  // carry a copy of the path.
  const auto file = std::make_shared<const std::string>(path);
  int line = 0;
  while (std::getline(in, text)) {
    ++line;
    // The line is counted before its comment is cut and before blank lines are skipped, so
    // messages give the line as an editor shows it.
    if (auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
    split_words(text, words);
    if (words.empty()) continue;

    if (words[0] == "room") {
      if (words.size() < 2) throw DataError(path, line, "a room line needs the room's name");
      const std::string& name = words[1];
      Room settings;
      // Starting from the room's present settings means that an option left out keeps its value: a
      // later file with only speed=30 leaves width, height and background alone.
      if (RoomId known = rooms.find(name); known != kNoRoom) settings = rooms.at(known);
      bool unlisted = false;
      for (size_t i = 2; i < words.size(); ++i) {
        auto [key, value] = split_option(words[i]);
        if (key == "width") {
          settings.width = parse_int(value, path, line, "width");
        } else if (key == "height") {
          settings.height = parse_int(value, path, line, "height");
        } else if (key == "speed") {
          settings.speed = parse_int(value, path, line, "speed");
        } else if (key == "background") {
          int r = 0, g = 0, b = 0;
          // The range is tested before the casts below, as 256 would turn into 0 in eight bits.
          if (std::sscanf(value.c_str(), "%d,%d,%d", &r, &g, &b) != 3 || r < 0 || r > 255 || g < 0 || g > 255 ||
              b < 0 || b > 255)
            throw DataError(path, line, "background '" + value + "': expected R,G,B from 0 to 255");
          settings.background = Colour{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                                       static_cast<std::uint8_t>(b)};
        } else if (key == "unlisted" && value.empty()) {
          unlisted = true;
        } else {
          throw DataError(path, line,
                          "room option '" + words[i] + "': valid options are width=, height=, speed=, "
                          "background= and unlisted");
        }
      }
      // Tested on the merged settings, before anything is written to the catalogue.
      if (settings.width <= 0 || settings.height <= 0 || settings.speed <= 0)
        throw DataError(path, line, "room " + name + ": width, height and speed must be positive");
      RoomId id = rooms.find(name);
      if (id == kNoRoom) {
        // The word "unlisted" is needed only where the room is first made; on a room already in
        // the catalogue it changes nothing.
        if (!unlisted) throw DataError(path, line, "room " + name + " is not a room of the app (add 'unlisted' for a room outside the room order)");
        settings.name = name;
        settings.in_order = false;
        id = rooms.add(std::move(settings));
        room = &rooms.at(id);
      } else {
        // A room may be laid out in several files (the home button in one,
        // the room's own content in another): instance lines append.
        room = &rooms.at(id);
        // Only these four settings are written back. The room's layout is not touched, so
        // placements from earlier files stay.
        room->width = settings.width;
        room->height = settings.height;
        room->speed = settings.speed;
        room->background = settings.background;
      }
      continue;
    }

    if (!room) throw DataError(path, line, "instance line before any room line");
    if (words.size() < 3) throw DataError(path, line, "expected: KIND X Y [options]");
    Placement p;
    p.kind = words[0];
    const Kind* kind = kinds.find(p.kind);
    if (!kind) throw DataError(path, line, "unknown object kind '" + p.kind + "'");
    // A persistent kind placed by a layout as well would be there twice, once from the start of
    // the run and once from the room.
    if (kind->persistent)
      throw DataError(path, line,
                      "kind " + p.kind + " lives across rooms and is created when a run starts; no layout places it");
    p.x = parse_number(words[1], path, line, "x");
    p.y = parse_number(words[2], path, line, "y");
    p.file = file;
    p.line = line;
    for (size_t i = 3; i < words.size(); ++i) {
      auto [key, value] = split_option(words[i]);
      if (key == "sprite") {
        // Looked up here so that a misspelt sprite is reported with its line.
        if (!sprites.find(value)) throw DataError(path, line, "unknown sprite '" + value + "'");
        p.sprite = value;
      } else if (key == "depth") {
        p.depth = parse_number(value, path, line, "depth");
      } else if (key == "xscale") {
        p.xscale = parse_number(value, path, line, "xscale");
      } else if (key == "yscale") {
        p.yscale = parse_number(value, path, line, "yscale");
      } else if (key == "angle") {
        p.angle = parse_number(value, path, line, "angle");
      } else if (key == "image_index") {
        p.image_index = parse_number(value, path, line, "image_index");
      } else if (key == "visible") {
        if (value != "0" && value != "1") throw DataError(path, line, "visible '" + value + "': valid values are 0 and 1");
        p.visible = value == "1";
      } else {
        throw DataError(path, line,
                        "option '" + words[i] + "': valid options are sprite=, depth=, xscale=, yscale=, "
                        "angle=, image_index= and visible=");
      }
    }
    // A sprite= option stands in for the kind's own sprite, so that one is then not looked up, and
    // a kind without a sprite needs none. Only a lookup that succeeded is remembered; a failed one
    // throws.
    if (!p.sprite && !kind->sprite.empty() && !kind_sprite_found.count(kind)) {
      if (!sprites.find(kind->sprite))
        throw DataError(path, line, "kind " + p.kind + " has sprite '" + kind->sprite + "', which the sprite table lacks");
      kind_sprite_found.insert(kind);
    }
    // Placements keep the order of their lines, after those of the files read before.
    room->layout.push_back(std::move(p));
  }
  // getline returns false for a read error just as for the end of the file, so the loop's end
  // alone does not show that every line was read.
  check_read_whole(in, path);
}

void load_layouts(RoomCatalogue& rooms, const std::string& dir, const KindRegistry& kinds,
                  const SpriteTable& sprites) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) throw DataError(dir + ": the layout folder is missing");
  std::vector<fs::path> files;
  fs::directory_iterator it(dir, ec);
  // `ec` is tested before the iterator because a failed step also ends the walk; the test after
  // the loop then tells a broken listing from a finished one.
  for (; !ec && it != fs::directory_iterator(); it.increment(ec))
    if (it->path().extension() == ".layout") files.push_back(it->path());
  if (ec) throw DataError(dir + ": cannot read the layout folder: " + ec.message());
  // A folder is listed in no fixed order. Later files append to rooms and override their settings,
  // so sorting by path gives the same rooms on every machine.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) load_layout_file(rooms, file.string(), kinds, sprites);
  // A room of the room order that no file lays out would stand empty for
  // ever (an empty title room never moves on): a layout file is missing or
  // emptied.
  for (std::size_t id = 0; id < rooms.size(); ++id) rooms.at(static_cast<RoomId>(id)).layout.shrink_to_fit();
  // Runs after all the files, since a room may get its first placement from the last of them.
  for (const RoomId id : rooms.order()) {
    const Room& room = rooms.at(id);
    if (room.layout.empty())
      throw DataError(dir + ": no layout file places anything in room " + room.name +
                      " (a layout file is missing or empty; rebuild tracespell)");
  }
}

}  // namespace ts
