// The start-up check of the assets folder: every image that the sprite table
// names and every recording that sounds.txt names is there and whole, so the
// app never draws or plays a damaged file. It reads every file once and
// checks its framing and checksums (every PNG chunk's CRC, every Ogg page's
// CRC, the RIFF chunks), not by decoding pixels or samples; the files are
// shared out over a few threads.
#pragma once

#include <string>
#include <vector>

#include "engine/kind.hpp"
#include "engine/sprite.hpp"

namespace ts {

struct AssetProblem {
  std::string file;  // the path as the app opens it
  std::string what;  // what is wrong with it
};

// Checks sprites/NAME_I.png for every frame of every sprite (a PNG whose size
// is the table's) and the recording of every sound in sounds.txt: the file
// in `sounds_dir` when one of that name is there (NAME.ogg, or NAME.wav),
// else assets/sounds/NAME.ogg. Returns every problem found.
std::vector<AssetProblem> check_assets(const std::string& assets_dir, const SpriteTable& sprites,
                                       const std::string& sounds_dir = "");

// Every name the code can ask for at run time is in the tables: the sprite
// of every registered kind and every other sprite the kinds draw in the
// sprite table, every sound the kinds name in sounds.txt (a missing
// sounds.txt is the files' check's to report). Each problem names the kind
// that uses the name and, for a name from the content manifest, its entry.
std::vector<AssetProblem> check_names_in_use(const std::string& assets_dir, const KindRegistry& kinds,
                                             const SpriteTable& sprites);

// The names in sounds.txt. Throws DataError when it is missing or bad.
std::vector<std::string> load_sound_names(const std::string& assets_dir);

// The replacement for a sound in `sounds_dir` (NAME.ogg, else NAME.wav), or
// empty when there is none.
std::string replacement_sound(const std::string& sounds_dir, const std::string& name);

// The file that plays for a sound: the replacement in `sounds_dir` when there
// is one, else the recording the build made. Used by the audio backend too.
std::string sound_file(const std::string& assets_dir, const std::string& sounds_dir, const std::string& name);

// What is wrong with one file, or empty when it is whole.
std::string check_png(const std::string& path, int width, int height);
std::string check_recording(const std::string& path);

}  // namespace ts
