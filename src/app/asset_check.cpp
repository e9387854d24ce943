#include "app/asset_check.hpp"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <zlib.h>

#include "engine/data_error.hpp"

namespace ts {

namespace {

namespace fs = std::filesystem;

std::uint32_t be32(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
std::uint32_t le32(const unsigned char* p) {
  return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
}
std::uint16_t le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

std::string read_all(const std::string& path, bool& ok) {
  std::string data;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  ok = f != nullptr;
  if (!f) return data;
  char buf[1 << 16];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) data.append(buf, n);
  std::fclose(f);
  return data;
}

// The Ogg page checksum: CRC-32 with polynomial 0x04c11db7, unreflected,
// over the page with its checksum field read as zero.
std::uint32_t ogg_crc(const unsigned char* page, std::size_t length) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t r = i << 24;
      for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
      t[i] = r;
    }
    return t;
  }();
  std::uint32_t crc = 0;
  for (std::size_t i = 0; i < length; ++i) {
    const unsigned char byte = (i >= 22 && i < 26) ? 0 : page[i];
    crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xff];
  }
  return crc;
}

std::string check_ogg(const std::string& data) {
  const auto* p = reinterpret_cast<const unsigned char*>(data.data());
  const std::size_t n = data.size();
  std::size_t at = 0;
  std::uint32_t sequence = 0;
  bool last_ended = false;
  for (int page = 0; at < n; ++page) {
    if (n - at < 27 || std::memcmp(p + at, "OggS", 4) != 0 || p[at + 4] != 0)
      return "damaged Ogg page " + std::to_string(page) + " at byte " + std::to_string(at);
    const unsigned char flags = p[at + 5];
    if (page == 0 && !(flags & 0x02)) return "the first Ogg page does not begin a stream";
    if (le32(p + at + 18) != sequence)
      return "Ogg page " + std::to_string(page) + " is out of sequence";
    ++sequence;
    const std::size_t segments = p[at + 26];
    if (n - at < 27 + segments) return "cut short in Ogg page " + std::to_string(page);
    std::size_t body = 0;
    for (std::size_t i = 0; i < segments; ++i) body += p[at + 27 + i];
    const std::size_t start = at + 27 + segments;
    if (n - start < body) return "cut short in Ogg page " + std::to_string(page);
    if (ogg_crc(p + at, start + body - at) != le32(p + at + 22))
      return "damaged Ogg page " + std::to_string(page) + " at byte " + std::to_string(at);
    if (page == 0 && (body < 7 || std::memcmp(p + start, "\x01vorbis", 7) != 0))
      return "an Ogg stream that is not Vorbis";
    last_ended = (flags & 0x04) != 0;
    at = start + body;
  }
  if (!last_ended) return "cut short: the last Ogg page does not end the stream";
  return {};
}

std::string check_wav(const std::string& data) {
  const auto* p = reinterpret_cast<const unsigned char*>(data.data());
  const std::size_t n = data.size();
  if (n < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0) return "not a WAV file";
  bool fmt = false;
  for (std::size_t at = 12; at + 8 <= n;) {
    const std::uint32_t size = le32(p + at + 4);
    if (size > n - at - 8) return "cut short in its " + data.substr(at, 4) + " chunk";
    if (std::memcmp(p + at, "fmt ", 4) == 0) {
      if (size < 16) return "a WAV format chunk that is too short";
      const std::uint16_t format = le16(p + at + 8), channels = le16(p + at + 10);
      if ((format != 1 && format != 3 && format != 0xfffe) || channels == 0 || channels > 8)
        return "a WAV format that is not PCM";
      fmt = true;
    } else if (std::memcmp(p + at, "data", 4) == 0) {
      if (!fmt) return "WAV samples before their format";
      return size == 0 ? "a WAV file without samples" : std::string();
    }
    at += 8 + size + (size & 1);
  }
  return "a WAV file without samples";
}

}  // namespace

std::string check_png(const std::string& path, int width, int height) {
  bool ok = false;
  const std::string data = read_all(path, ok);
  if (!ok) return "missing";
  const auto* p = reinterpret_cast<const unsigned char*>(data.data());
  const std::uint64_t size = data.size();
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (size < 8 + 8 + 13 || std::memcmp(p, kSignature, 8) != 0 || std::memcmp(p + 12, "IHDR", 4) != 0)
    return "not a PNG image";
  const std::uint32_t w = be32(p + 16), h = be32(p + 20);
  if (static_cast<int>(w) != width || static_cast<int>(h) != height)
    return std::to_string(w) + " x " + std::to_string(h) + " pixels where the sprite table says " +
           std::to_string(width) + " x " + std::to_string(height);
  // Every chunk carries the CRC of its type and data: a cut, overwritten or
  // flipped byte anywhere shows.
  bool pixels = false;
  for (std::uint64_t at = 8;;) {
    if (size - at < 12) return "cut short";
    const std::uint32_t length = be32(p + at);
    if (length > size - at - 12) return "cut short";
    const auto crc = ::crc32(0L, p + at + 4, length + 4);
    if (crc != be32(p + at + 8 + length)) return "damaged in its chunk at byte " + std::to_string(at);
    if (std::memcmp(p + at + 4, "IDAT", 4) == 0) pixels = true;
    if (std::memcmp(p + at + 4, "IEND", 4) == 0) return pixels ? std::string() : "a PNG image without pixels";
    at += 12 + std::uint64_t{length};
  }
}

std::string check_recording(const std::string& path) {
  bool ok = false;
  const std::string data = read_all(path, ok);
  if (!ok) return "missing";
  if (data.compare(0, 4, "OggS") == 0) return check_ogg(data);
  if (data.compare(0, 4, "RIFF") == 0) return check_wav(data);
  return "neither an Ogg Vorbis nor a WAV recording";
}

std::vector<std::string> load_sound_names(const std::string& assets_dir) {
  const std::string path = assets_dir + "/sounds.txt";
  std::ifstream in(path);
  if (!in) throw DataError(path + ": missing (the build writes it with the recordings)");
  std::vector<std::string> names;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string name, extra;
    if (!(words >> name)) continue;
    if (words >> extra) throw DataError(path, number, "one sound name a line, found '" + extra + "' after it");
    names.push_back(name);
  }
  return names;
}

std::string sound_file(const std::string& assets_dir, const std::string& sounds_dir, const std::string& name) {
  if (!sounds_dir.empty()) {
    std::error_code ec;
    for (const char* ext : {".ogg", ".wav"}) {
      const std::string candidate = sounds_dir + "/" + name + ext;
      if (fs::exists(candidate, ec)) return candidate;
    }
  }
  return assets_dir + "/sounds/" + name + ".ogg";
}

std::vector<AssetProblem> check_assets(const std::string& assets_dir, const SpriteTable& sprites,
                                       const std::string& sounds_dir) {
  std::vector<AssetProblem> problems;
  for (const auto& [name, info] : sprites.all()) {
    for (int frame = 0; frame < info.frames; ++frame) {
      const std::string path = assets_dir + "/sprites/" + name + "_" + std::to_string(frame) + ".png";
      if (std::string what = check_png(path, info.width, info.height); !what.empty())
        problems.push_back({path, std::move(what)});
    }
  }
  std::vector<std::string> sounds;
  std::error_code ec;
  if (!fs::exists(assets_dir + "/sounds.txt", ec)) {
    problems.push_back({assets_dir + "/sounds.txt", "missing (the build writes it with the recordings)"});
  } else {
    try {
      sounds = load_sound_names(assets_dir);
    } catch (const DataError& e) {
      problems.push_back({assets_dir + "/sounds.txt", e.what()});
    }
  }
  for (const std::string& name : sounds) {
    const std::string path = sound_file(assets_dir, sounds_dir, name);
    if (std::string what = check_recording(path); !what.empty()) problems.push_back({path, std::move(what)});
  }
  return problems;
}

}  // namespace ts
