// The start-up check of the assets folder: every image that the sprite table
// names and every recording that sounds.txt names is there and whole, so the
// app never draws or plays a damaged file. It reads every file once and
// checks its framing and checksums (every PNG chunk's CRC, every Ogg page's
// CRC, the RIFF chunks), not by decoding pixels or samples; the files are
// shared out over a few threads. A recording must also be of a kind the
// mixer takes at a bounded cost (its rate, channels, samples and length
// within the limits below): a replacement of 4 KB at 1 Hz would otherwise
// decode to gigabytes.
#pragma once

#include <cstddef>
#include <cstdint>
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

// What a recording may be. The built ones are 44.1 kHz mono and at most a
// few seconds long; a replacement may be any common kind of recording of a
// word or a short effect.
inline constexpr int kMinRecordingRate = 8000, kMaxRecordingRate = 48000;  // Hz
inline constexpr int kMaxRecordingChannels = 2;
inline constexpr double kMaxRecordingSeconds = 10;
inline constexpr std::uintmax_t kMaxRecordingFileBytes = 8u << 20;
// A Vorbis stream's packets could decode to more than its last page says;
// those of a recording may not reach past this many seconds.
inline constexpr double kMaxVorbisPacketSeconds = 4 * kMaxRecordingSeconds;

struct RecordingFormat {
  int rate = 0;      // samples a second
  int channels = 0;
  int bits = 0;      // bits a sample (WAV); 0 for Vorbis, which decodes to floats
  bool floating = false;
  std::uint64_t frames = 0;  // samples a channel, as the file says
  double seconds() const { return rate > 0 ? static_cast<double>(frames) / rate : 0; }
};

// Bytes that a recording of `format` takes once decoded and converted to
// the mixer's output (`rate`, `channels`, `sample_bytes` a sample).
std::size_t decoded_bytes(const RecordingFormat& format, int rate, int channels, int sample_bytes);

// What is wrong with one file, or empty when it is whole.
std::string check_png(const std::string& path, int width, int height);
std::string check_recording(const std::string& path);
// The same for a recording read whole into `data`, filling `format`.
std::string check_recording_data(const std::string& data, RecordingFormat& format);
// Reads a recording whole for the mixer, at most kMaxRecordingFileBytes;
// false with what is wrong in `fault`.
bool read_recording(const std::string& path, std::string& data, std::string& fault);

}  // namespace ts
