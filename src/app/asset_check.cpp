/*
 * Finds missing, cut or damaged asset files without decoding a picture or a sound. check_assets
 * lists the files from the sprite table and sounds.txt, and check_files shares them out among
 * threads; each file is read whole and goes to the PNG, Ogg or WAV check. These answer with an
 * empty string for a good file and otherwise with the words of the problem. check_names_in_use is
 * a separate pass that compares the names the kinds use with the two lists and opens no image or
 * recording.
 */
#include "app/asset_check.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>
#include <thread>

#include <zlib.h>

#include "engine/data_error.hpp"
#include "engine/data_file.hpp"

namespace ts {

namespace {

namespace fs = std::filesystem;

// Big-endian, as PNG stores its numbers: 00 00 01 00 is 256. The bytes are widened to unsigned
// before the shift, so a top byte of 0x80 or more does not land in an int's sign bit.
std::uint32_t be32(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
// Little-endian, as Ogg and WAV store theirs: 00 01 00 00 is 256.
std::uint32_t le32(const unsigned char* p) {
  return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
}
std::uint16_t le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// The whole file in one read into a buffer of its size: the check looks at
// every byte, so nothing is gained by reading in pieces.
std::string read_all(const std::string& path, bool& ok) {
  std::string data;
  // Only a regular file: a FIFO would block the check, a device never end.
  std::error_code ec;
  if (fs::exists(path, ec) && !fs::is_regular_file(path, ec)) throw std::runtime_error("not a regular file");
  std::FILE* f = std::fopen(path.c_str(), "rb");
  // A file that does not open is told through `ok`, which the callers report as missing; the
  // exception above becomes a problem's text in check_files.
  ok = f != nullptr;
  if (!f) return data;
  long size = -1;
  if (std::fseek(f, 0, SEEK_END) == 0) size = std::ftell(f);
  if (size > 0 && std::fseek(f, 0, SEEK_SET) == 0) {
    data.resize(static_cast<std::size_t>(size));
    // Cut to what was really read, or the zeros of the first resize would be checked as if they
    // were the file's.
    data.resize(std::fread(data.data(), 1, data.size(), f));
  }
  // A file that grows while it is read, or whose size cannot be told.
  char buf[1 << 16];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) data.append(buf, n);
  std::fclose(f);
  return data;
}

// The Ogg page checksum: CRC-32 with polynomial 0x04c11db7, unreflected,
// over the page with its checksum field read as zero. Four bytes a step
// (slicing by four tables).
std::uint32_t ogg_crc_update(std::uint32_t crc, const unsigned char* p, std::size_t length) {
  using Tables = std::array<std::array<std::uint32_t, 256>, 4>;
  // Built at the first call. The language makes this initialisation safe when several checking
  // threads arrive at once.
  static const Tables t = [] {
    Tables tables{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t r = i << 24;
      for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
      tables[0][i] = r;
    }
    // Table k holds the checksum of a byte followed by k zero bytes, made from table k - 1 by
    // moving on one more zero byte.
    for (std::uint32_t i = 0; i < 256; ++i)
      for (int k = 1; k < 4; ++k) tables[k][i] = (tables[k - 1][i] << 8) ^ tables[0][tables[k - 1][i] >> 24];
    return tables;
  }();
  for (; length >= 4; p += 4, length -= 4) {
    // The first of the four bytes lands on top and has three more after it, hence table 3 for it
    // and table 0 for the last.
    crc ^= (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
    crc = t[3][crc >> 24] ^ t[2][(crc >> 16) & 0xff] ^ t[1][(crc >> 8) & 0xff] ^ t[0][crc & 0xff];
  }
  // The one to three bytes left over go singly: the 22 bytes before a page's checksum are five
  // steps of four and then two bytes here.
  for (; length > 0; ++p, --length) crc = (crc << 8) ^ t[0][((crc >> 24) ^ *p) & 0xff];
  return crc;
}

// Feeds four zeros in place of bytes 22 to 25, the checksum field, so the page need not be copied
// to blank it. `length` must be at least 26, or the last subtraction wraps; check_ogg has made
// sure of the 27 header bytes before it calls.
std::uint32_t ogg_crc(const unsigned char* page, std::size_t length) {
  static const unsigned char kZero[4] = {0, 0, 0, 0};
  std::uint32_t crc = ogg_crc_update(0, page, 22);
  crc = ogg_crc_update(crc, kZero, 4);
  return ogg_crc_update(crc, page + 26, length - 26);
}

// Walks the file page by page, each page's size giving the start of the next. Sizes are compared
// with the bytes left before anything is read there, so a false size cannot lead past the end.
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
    // A page lost whole shows here, though its neighbours' checksums are right.
    if (le32(p + at + 18) != sequence)
      return "Ogg page " + std::to_string(page) + " is out of sequence";
    ++sequence;
    const std::size_t segments = p[at + 26];
    if (n - at < 27 + segments) return "cut short in Ogg page " + std::to_string(page);
    // The body's size is the sum of the segment table: segments of 255, 255 and 10 make 520 bytes,
    // and the page takes 27 + 3 + 520 = 550.
    std::size_t body = 0;
    for (std::size_t i = 0; i < segments; ++i) body += p[at + 27 + i];
    const std::size_t start = at + 27 + segments;
    if (n - start < body) return "cut short in Ogg page " + std::to_string(page);
    if (ogg_crc(p + at, start + body - at) != le32(p + at + 22))
      return "damaged Ogg page " + std::to_string(page) + " at byte " + std::to_string(at);
    if (page == 0 && (body < 7 || std::memcmp(p + start, "\x01vorbis", 7) != 0))
      return "an Ogg stream that is not Vorbis";
    // Overwritten by each page, so after the loop it speaks of the last one. This finds a file cut
    // exactly between two pages, where every page left is whole.
    last_ended = (flags & 0x04) != 0;
    at = start + body;
  }
  if (!last_ended) return "cut short: the last Ogg page does not end the stream";
  return {};
}

// Walks the chunks up to the first data chunk and looks at nothing after it. No checksum is
// compared here, so changed samples do not show, only a broken structure.
std::string check_wav(const std::string& data) {
  const auto* p = reinterpret_cast<const unsigned char*>(data.data());
  const std::size_t n = data.size();
  if (n < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0) return "not a WAV file";
  bool fmt = false;
  for (std::size_t at = 12; at + 8 <= n;) {
    const std::uint32_t size = le32(p + at + 4);
    // The loop's condition keeps at + 8 within n, so this subtraction does not wrap.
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
    // A chunk of odd size is followed by a padding byte: one of 5 bytes takes 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  return "a WAV file without samples";
}

}  // namespace

// Compares the size in the header with the sprite table's, then walks the chunks to IEND. The
// pixels are not unpacked.
std::string check_png(const std::string& path, int width, int height) {
  bool ok = false;
  const std::string data = read_all(path, ok);
  if (!ok) return "missing";
  const auto* p = reinterpret_cast<const unsigned char*>(data.data());
  const std::uint64_t size = data.size();
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // Signature, chunk length and type, and the 13 bytes of IHDR: 29 bytes at least, so width and
  // height can be read below.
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
    // Length, type and CRC take 12 bytes even in an empty chunk. A file that stops after a whole
    // chunk, without IEND, ends here with 0 bytes left.
    if (size - at < 12) return "cut short";
    const std::uint32_t length = be32(p + at);
    if (length > size - at - 12) return "cut short";
    const auto crc = ::crc32(0L, p + at + 4, length + 4);
    if (crc != be32(p + at + 8 + length)) return "damaged in its chunk at byte " + std::to_string(at);
    if (std::memcmp(p + at + 4, "IDAT", 4) == 0) pixels = true;
    // The way out for a good file; bytes after IEND are not looked at.
    if (std::memcmp(p + at + 4, "IEND", 4) == 0) return pixels ? std::string() : "a PNG image without pixels";
    at += 12 + std::uint64_t{length};
  }
}

// The first four bytes choose the check, not the file's extension. An empty file matches neither.
std::string check_recording(const std::string& path) {
  bool ok = false;
  const std::string data = read_all(path, ok);
  if (!ok) return "missing";
  if (data.compare(0, 4, "OggS") == 0) return check_ogg(data);
  if (data.compare(0, 4, "RIFF") == 0) return check_wav(data);
  return "neither an Ogg Vorbis nor a WAV recording";
}

// Gives the names in the file's order, duplicates included. Text after # and blank lines are
// skipped.
std::vector<std::string> load_sound_names(const std::string& assets_dir) {
  const std::string path = assets_dir + "/sounds.txt";
  std::ifstream in = open_data_file(path, "missing (the build writes it with the recordings)");
  std::vector<std::string> names;
  std::string line;
  // Counts skipped lines too, so an error names the line as an editor shows it.
  for (int number = 1; std::getline(in, line); ++number) {
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string name, extra;
    if (!(words >> name)) continue;
    if (words >> extra) throw DataError(path, number, "one sound name a line, found '" + extra + "' after it");
    names.push_back(name);
  }
  // getline ends the loop on a read error just as at the end of the file; the loop alone cannot
  // tell the two apart.
  check_read_whole(in, path);
  return names;
}

std::vector<AssetProblem> check_names_in_use(const std::string& assets_dir, const KindRegistry& kinds,
                                             const SpriteTable& sprites) {
  std::vector<AssetProblem> problems;
  const std::string sprite_table = assets_dir + "/sprites.txt";
  for (const Kind* kind : kinds.all()) {
    if (!kind->sprite.empty() && !sprites.find(kind->sprite))
      problems.push_back({sprite_table, "lacks sprite " + kind->sprite + ", which " + kind->name + " is drawn with"});
  }
  for (const KindRegistry::NameUse& use : kinds.sprites()) {
    if (!sprites.find(use.name)) problems.push_back({sprite_table, "lacks sprite " + use.name + ", which " + use.user + " draws"});
  }
  std::vector<std::string> names;
  try {
    names = load_sound_names(assets_dir);
  } catch (const DataError&) {
    // A list that cannot be read is reported by check_assets; without it every sound would seem to
    // be lacking.
    return problems;
  }
  // The binary search below needs sorted names.
  std::sort(names.begin(), names.end());
  for (const KindRegistry::NameUse& use : kinds.sounds()) {
    if (!std::binary_search(names.begin(), names.end(), use.name))
      problems.push_back({assets_dir + "/sounds.txt", "lacks sound " + use.name + ", which " + use.user + " plays"});
  }
  return problems;
}

// With both files present the .ogg wins. Empty when no folder is given or it has no such file.
std::string replacement_sound(const std::string& sounds_dir, const std::string& name) {
  if (!sounds_dir.empty()) {
    std::error_code ec;
    for (const char* ext : {".ogg", ".wav"}) {
      const std::string candidate = sounds_dir + "/" + name + ext;
      if (fs::exists(candidate, ec)) return candidate;
    }
  }
  return {};
}

// The built-in path is returned without a look at the disk; if nothing is there, the check of the
// file says so.
std::string sound_file(const std::string& assets_dir, const std::string& sounds_dir, const std::string& name) {
  const std::string replacement = replacement_sound(sounds_dir, name);
  return replacement.empty() ? assets_dir + "/sounds/" + name + ".ogg" : replacement;
}

namespace {

// One file for the check: a sprite frame (with the table's size) or a recording.
struct AssetFile {
  std::string path;
  int width = 0, height = 0;  // 0 for a recording
};

// Checks the files on a few threads (each takes the next unchecked file), so
// the time is the disk's and the checksums', shared out; the problems come
// back in the files' order, as one thread would find them.
std::vector<std::string> check_files(const std::vector<AssetFile>& files) {
  // One slot per file, made before the threads start. Each index is handed out once, so no two
  // threads write the same slot and no lock is needed.
  std::vector<std::string> what(files.size());
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t i; (i = next.fetch_add(1)) < files.size();) {
      const AssetFile& f = files[i];
      try {
        what[i] = f.width > 0 ? check_png(f.path, f.width, f.height) : check_recording(f.path);
      } catch (const std::exception& e) {  // out of memory for a huge file: named, not thrown across threads
        what[i] = std::string("cannot be read: ") + e.what();
      }
    }
  };
  // hardware_concurrency may answer 0 when it cannot tell; the clamp makes that one thread.
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
  std::vector<std::thread> helpers;
  // Counts from 1 because the calling thread works too: four threads allowed and three files give
  // two helpers.
  for (unsigned k = 1; k < threads && k < files.size(); ++k) {
    try {
      helpers.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // no more threads to be had: the ones running share the rest
    }
  }
  work();
  // The helpers use this function's locals by reference, so they must end before it returns.
  for (auto& h : helpers) h.join();
  return what;
}

}  // namespace

// Problems come in a fixed order: images by sprite and frame, then recordings in the order of
// sounds.txt.
std::vector<AssetProblem> check_assets(const std::string& assets_dir, const SpriteTable& sprites,
                                       const std::string& sounds_dir) {
  std::vector<AssetFile> files;
  for (const auto& [name, info] : sprites.all()) {
    for (int frame = 0; frame < info.frames; ++frame)
      files.push_back({sprite_image_path(assets_dir, name, frame), info.width, info.height});
  }
  // Remembers where the images end; if the list is no longer afterwards, no recording was added.
  const std::size_t images = files.size();
  std::optional<AssetProblem> names_problem;
  std::error_code ec;
  if (!fs::exists(assets_dir + "/sounds.txt", ec)) {
    names_problem = AssetProblem{assets_dir + "/sounds.txt", "missing (the build writes it with the recordings)"};
  } else {
    try {
      // The list is read to its end before the first name is used, so an error in it leaves no
      // recordings half added.
      for (const std::string& name : load_sound_names(assets_dir))
        files.push_back({sound_file(assets_dir, sounds_dir, name)});
    } catch (const DataError& e) {
      names_problem = AssetProblem{assets_dir + "/sounds.txt", e.what()};
    }
  }
  const std::vector<std::string> what = check_files(files);
  std::vector<AssetProblem> problems;
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!what[i].empty()) problems.push_back({files[i].path, what[i]});
  }
  // Without sound names there are no recordings: its problem follows the images'.
  if (names_problem && images == files.size()) problems.push_back(*names_problem);
  return problems;
}

}  // namespace ts
