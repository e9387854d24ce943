/*
 * Finds faults in an assets folder by walking its PNG, Ogg Vorbis and WAV files, without decoding
 * pictures or sound. check_assets lists the files from the sprite table and sounds.txt, a few
 * threads check them, and the faults come back in list order. Each file check returns a text that
 * says what is wrong, with an empty text for no fault. check_names_in_use looks the other way,
 * from the names the kinds use to the tables that must hold them. Recordings can also be checked
 * from memory, so a caller of read_recording can keep the bytes it checked.
 */
#include "app/asset_check.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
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

// Most significant byte first, as PNG stores its numbers: 00 00 01 00 is 256. Each shifted byte is
// widened first, because a plain byte becomes a signed int, which cannot hold 0x80 shifted by 24.
std::uint32_t be32(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
// Least significant byte first, as Ogg and WAV store theirs: 44 ac 00 00 is 44100.
std::uint32_t le32(const unsigned char* p) {
  return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
}
std::uint16_t le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint64_t le64(const unsigned char* p) { return le32(p) | (std::uint64_t{le32(p + 4)} << 32); }

std::string seconds_text(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", seconds);
  return text;
}

// A megabyte is 1 << 20 bytes here, so 1572864 bytes give "1.5 MB".
std::string megabytes_text(std::uintmax_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1u << 20));
  return text;
}

// What is wrong with a recording's rate, channels and length, or empty.
std::string check_bounds(const RecordingFormat& f) {
  // The limits themselves pass, and only the first fault is told. The rate is tested before the
  // length, since a length in seconds means little until the rate is in range.
  if (f.rate < kMinRecordingRate || f.rate > kMaxRecordingRate)
    return "a sample rate of " + std::to_string(f.rate) + " Hz (a recording is " + std::to_string(kMinRecordingRate) +
           " to " + std::to_string(kMaxRecordingRate) + " Hz)";
  if (f.channels < 1 || f.channels > kMaxRecordingChannels)
    return std::to_string(f.channels) + " channels (a recording is mono or stereo)";
  if (f.frames == 0) return "a recording without samples";
  if (f.seconds() > kMaxRecordingSeconds)
    return seconds_text(f.seconds()) + " seconds long (a recording is at most " + seconds_text(kMaxRecordingSeconds) +
           " seconds)";
  return {};
}

// The whole file in one read into a buffer of its size: the check looks at
// every byte, so nothing is gained by reading in pieces.
std::string read_all(const std::string& path, bool& ok) {
  std::string data;
  // Only a regular file: a FIFO would block the check, a device never end.
  std::error_code ec;
  if (fs::exists(path, ec) && !fs::is_regular_file(path, ec)) throw std::runtime_error("not a regular file");
  std::FILE* f = std::fopen(path.c_str(), "rb");
  // `ok` tells only that the file could be opened. An empty file gives true and no data, which the
  // format checks then refuse.
  ok = f != nullptr;
  if (!f) return data;
  long size = -1;
  if (std::fseek(f, 0, SEEK_END) == 0) size = std::ftell(f);
  if (size > 0 && std::fseek(f, 0, SEEK_SET) == 0) {
    data.resize(static_cast<std::size_t>(size));
    // Cuts the string to what fread delivered, so a file that shrank after its size was taken
    // leaves no tail of zero bytes.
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
  // Table k holds the checksum of one byte followed by k zero bytes. The tables are built at the
  // first call; the language lets only one thread initialize a local static, which matters because
  // check_files runs this on several.
  static const Tables t = [] {
    Tables tables{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t r = i << 24;
      for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
      tables[0][i] = r;
    }
    for (std::uint32_t i = 0; i < 256; ++i)
      for (int k = 1; k < 4; ++k) tables[k][i] = (tables[k - 1][i] << 8) ^ tables[0][tables[k - 1][i] >> 24];
    return tables;
  }();
  for (; length >= 4; p += 4, length -= 4) {
    crc ^= (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
    // The step's first byte, now on top, has three bytes after it and so uses t[3]; the last has
    // none and uses t[0].
    crc = t[3][crc >> 24] ^ t[2][(crc >> 16) & 0xff] ^ t[1][(crc >> 8) & 0xff] ^ t[0][crc & 0xff];
  }
  // Takes the one to three bytes left over. The result can be passed in again as `crc`, so a page
  // may be fed in pieces of any length: the 22 bytes ogg_crc starts with are five steps of four
  // and two single bytes.
  for (; length > 0; ++p, --length) crc = (crc << 8) ^ t[0][((crc >> 24) ^ *p) & 0xff];
  return crc;
}

// The checksum field is bytes 22 to 25, replaced by kZero. `length` must be at least 26, or the
// last subtraction wraps; check_ogg passes the 27-byte header at the least.
std::uint32_t ogg_crc(const unsigned char* page, std::size_t length) {
  static const unsigned char kZero[4] = {0, 0, 0, 0};
  std::uint32_t crc = ogg_crc_update(0, page, 22);
  crc = ogg_crc_update(crc, kZero, 4);
  return ogg_crc_update(crc, page + 26, length - 26);
}

// Pages must follow each other without a gap from the first byte to the last. `format` is filled
// along the way, so after a fault it may be partly set.
std::string check_ogg(const std::string& data, RecordingFormat& format) {
  const auto* p = reinterpret_cast<const unsigned char*>(data.data());
  const std::size_t n = data.size();
  std::size_t at = 0;
  std::uint32_t sequence = 0, serial = 0;
  bool last_ended = false;
  std::uint64_t packets = 0, granule = 0;
  int long_block = 0;
  for (int page = 0; at < n; ++page) {
    // The loop keeps at < n, so n - at cannot wrap. 27 bytes is the fixed header, which ends with
    // the number of segments read below.
    if (n - at < 27 || std::memcmp(p + at, "OggS", 4) != 0 || p[at + 4] != 0)
      return "damaged Ogg page " + std::to_string(page) + " at byte " + std::to_string(at);
    const unsigned char flags = p[at + 5];
    if (page == 0 && !(flags & 0x02)) return "the first Ogg page does not begin a stream";
    // The first page must have number 0 and sets the serial; later ones count up by one and keep
    // it. This catches a lost, repeated or foreign page whose own checksum is right.
    if (le32(p + at + 18) != sequence || (page > 0 && le32(p + at + 14) != serial))
      return "Ogg page " + std::to_string(page) + " is out of sequence";
    serial = le32(p + at + 14);
    ++sequence;
    // Each segment's length is one byte. A packet of 600 bytes has the lacing values 255, 255, 90:
    // they add 600 to the body and count one packet. One that goes on in the next page ends with
    // 255 here and is counted there.
    const std::size_t segments = p[at + 26];
    if (n - at < 27 + segments) return "cut short in Ogg page " + std::to_string(page);
    std::size_t body = 0;
    for (std::size_t i = 0; i < segments; ++i) {
      body += p[at + 27 + i];
      packets += p[at + 27 + i] < 255;  // a lacing value under 255 ends a packet
    }
    const std::size_t start = at + 27 + segments;
    if (n - start < body) return "cut short in Ogg page " + std::to_string(page);
    // Covers header, lacing values and body, so it has to wait until both length tests have shown
    // that all of them are in the data.
    if (ogg_crc(p + at, start + body - at) != le32(p + at + 22))
      return "damaged Ogg page " + std::to_string(page) + " at byte " + std::to_string(at);
    if (page == 0 && (body < 7 || std::memcmp(p + start, "\x01vorbis", 7) != 0))
      return "an Ogg stream that is not Vorbis";
    if (page == 0) {
      // The identification header: version, channels, rate, three bitrates,
      // the two block sizes (powers of two from 64 to 8192) and its framing bit.
      const unsigned char* id = p + start;
      const int short_block = id[28] & 0x0f;
      long_block = id[28] >> 4;
      if (body < 30 || le32(id + 7) != 0 || short_block < 6 || long_block > 13 || short_block > long_block ||
          !(id[29] & 1))
        return "a damaged Vorbis identification header";
      format.channels = id[11];
      format.rate = static_cast<int>(std::min<std::uint32_t>(le32(id + 12), 0x7fffffff));
    }
    // The stream's length is the last granule position a page gives (-1:
    // no packet ends on that page).
    if (const std::uint64_t g = le64(p + at + 6); g != ~std::uint64_t{0}) granule = std::max(granule, g);
    last_ended = (flags & 0x04) != 0;
    at = start + body;
  }
  // A file cut exactly between two pages has only whole pages with right checksums; just the
  // missing end flag on its last page gives it away.
  if (!last_ended) return "cut short: the last Ogg page does not end the stream";
  format.frames = granule;
  if (std::string bounds = check_bounds(format); !bounds.empty()) return bounds;
  // Each audio packet decodes to at most half a long block a channel,
  // whatever the pages say; the three header packets decode to nothing.
  const double most = static_cast<double>(packets > 3 ? packets - 3 : 0) * ((1 << long_block) / 2) / format.rate;
  // With long_block 11 a packet gives at most 2048 / 2 = 1024 samples a channel: 433 packets, less
  // 3 headers, at 44100 Hz make 430 * 1024 / 44100, about 10 seconds. The division relies on
  // check_bounds having judged the rate.
  if (most > kMaxVorbisPacketSeconds)
    return "Vorbis packets that could decode to " + seconds_text(most) + " seconds (a recording is at most " +
           seconds_text(kMaxRecordingSeconds) + " seconds)";
  return {};
}

// Steps from chunk to chunk, passing over unknown ones, and gives its verdict at the first data
// chunk, which must come after the format.
std::string check_wav(const std::string& data, RecordingFormat& format) {
  const auto* p = reinterpret_cast<const unsigned char*>(data.data());
  const std::size_t n = data.size();
  if (n < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0) return "not a WAV file";
  bool fmt = false;
  int block = 0;
  for (std::size_t at = 12; at + 8 <= n;) {
    const std::uint32_t size = le32(p + at + 4);
    // Compares with the bytes left after the chunk's 8-byte head. The loop's condition keeps that
    // subtraction from wrapping.
    if (size > n - at - 8) return "cut short in its " + data.substr(at, 4) + " chunk";
    if (std::memcmp(p + at, "fmt ", 4) == 0) {
      if (size < 16) return "a WAV format chunk that is too short";
      const unsigned char* f = p + at + 8;
      std::uint16_t tag = le16(f);
      // An extensible format names PCM or float by the first two bytes of its sub-format's GUID.
      static const unsigned char kGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                  0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71};
      if (tag == 0xfffe) {
        // The sub-format starts at byte 24: two bytes of tag, then the 14-byte tail from 26, which
        // ends at 40. A shorter chunk is refused before the comparison reads that far.
        if (size < 40 || std::memcmp(f + 26, kGuidTail, sizeof kGuidTail) != 0) return "a WAV format that is not PCM";
        tag = le16(f + 24);
      }
      if (tag != 1 && tag != 3) return "a WAV format that is not PCM";
      format.channels = le16(f + 2);
      // A rate too big for an int is capped, so that it counts as very high and does not turn
      // negative.
      format.rate = static_cast<int>(std::min<std::uint32_t>(le32(f + 4), 0x7fffffff));
      format.bits = le16(f + 14);
      format.floating = tag == 3;
      const bool bits_ok = format.floating ? format.bits == 32
                                           : format.bits == 8 || format.bits == 16 || format.bits == 24 || format.bits == 32;
      if (!bits_ok)
        return std::to_string(format.bits) + "-bit " + (format.floating ? "float " : "") +
               "samples (a recording's are 8, 16, 24 or 32-bit, or 32-bit float)";
      block = format.channels * format.bits / 8;
      // 16-bit stereo must say 2 * 16 / 8 = 4. A block of 0, from zero channels, passes here so
      // that check_bounds can name the channels as the fault.
      if (block > 0 && le16(f + 12) != block) return "a WAV format whose block size is not its channels' samples";
      fmt = true;
    } else if (std::memcmp(p + at, "data", 4) == 0) {
      if (!fmt) return "WAV samples before their format";
      if (size == 0) return "a WAV file without samples";
      // Only whole frames count: 10 bytes in blocks of 4 are 2 frames. A block of 0 must not
      // divide; check_bounds gets to the bad channel count before the zero frames.
      format.frames = block > 0 ? size / static_cast<std::uint32_t>(block) : 0;
      return check_bounds(format);
    }
    // Chunks start at even offsets, so an odd size is followed by a pad byte: a chunk of 5 bytes
    // moves on by 8 + 5 + 1 = 14.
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
  // 29 bytes hold the signature (8), the first chunk's length and type (8) and the header's data
  // (13), so the width at 16 and the height at 20 can be read.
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
    // Length, type and CRC take 12 bytes even in an empty chunk. No step goes past `size`, so the
    // subtraction cannot wrap.
    if (size - at < 12) return "cut short";
    const std::uint32_t length = be32(p + at);
    if (length > size - at - 12) return "cut short";
    const auto crc = ::crc32(0L, p + at + 4, length + 4);
    if (crc != be32(p + at + 8 + length)) return "damaged in its chunk at byte " + std::to_string(at);
    if (std::memcmp(p + at + 4, "IDAT", 4) == 0) pixels = true;
    // IEND is the only way to end without a fault. A file cut right after a whole chunk comes
    // round again with no bytes left and is "cut short".
    if (std::memcmp(p + at + 4, "IEND", 4) == 0) return pixels ? std::string() : "a PNG image without pixels";
    at += 12 + std::uint64_t{length};
  }
}

// The memory a recording takes once converted to the given output. One second at 44100 Hz, played
// at 48000 Hz in 16-bit stereo, needs 48000 * 2 * 2 = 192000 bytes. A part of a frame is rounded
// up to a whole one.
std::size_t decoded_bytes(const RecordingFormat& format, int rate, int channels, int sample_bytes) {
  if (format.rate <= 0) return 0;
  const double frames = std::ceil(static_cast<double>(format.frames) * rate / format.rate);
  return static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels) * static_cast<std::size_t>(sample_bytes);
}

std::string check_recording_data(const std::string& data, RecordingFormat& format) {
  // Starts from a blank format, so nothing from an earlier recording stays when this one is
  // refused.
  format = {};
  if (data.size() > kMaxRecordingFileBytes)
    return megabytes_text(data.size()) + " (a recording is at most " + megabytes_text(kMaxRecordingFileBytes) + ")";
  // The first four bytes choose the check, not the file's extension: Ogg data in a .wav file is
  // checked as Ogg.
  if (data.compare(0, 4, "OggS") == 0) return check_ogg(data, format);
  if (data.compare(0, 4, "RIFF") == 0) return check_wav(data, format);
  return "neither an Ogg Vorbis nor a WAV recording";
}

// `fault` is written only when this returns false. A path that is not a regular file throws from
// read_all instead.
bool read_recording(const std::string& path, std::string& data, std::string& fault) {
  // A file far larger than any recording is named before it is read.
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(path, ec);
  // When the size cannot be told this test is passed over, and read_all finds out whether the file
  // is there.
  if (!ec && size > kMaxRecordingFileBytes) {
    fault = megabytes_text(size) + " (a recording is at most " + megabytes_text(kMaxRecordingFileBytes) + ")";
    return false;
  }
  bool ok = false;
  data = read_all(path, ok);
  if (!ok) fault = "missing";
  return ok;
}

std::string check_recording(const std::string& path) {
  std::string data, fault;
  if (!read_recording(path, data, fault)) return fault;
  RecordingFormat format;
  return check_recording_data(data, format);
}

// Names keep the file's order and duplicates stay. Blank and comment lines give no name but still
// count, so that an error names the right line: "cat # note" gives "cat", "cat dog" throws.
std::vector<std::string> load_sound_names(const std::string& assets_dir) {
  const std::string path = assets_dir + "/sounds.txt";
  std::ifstream in = open_data_file(path, "missing (the build writes it with the recordings)");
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
  // getline stops on a read error just as at the end of the file, so the loop alone cannot tell a
  // whole list from a part of one.
  check_read_whole(in, path);
  return names;
}

std::vector<AssetProblem> check_names_in_use(const std::string& assets_dir, const KindRegistry& kinds,
                                             const SpriteTable& sprites) {
  std::vector<AssetProblem> problems;
  const std::string sprite_table = assets_dir + "/sprites.txt";
  for (const Kind* kind : kinds.all()) {
    // A kind with an empty sprite name has none to look up.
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
    // Without a list every sound in use would be reported as lacking. check_assets reports the
    // unreadable list itself, so only the sprite problems go back.
    return problems;
  }
  // The binary search below needs the names in order.
  std::sort(names.begin(), names.end());
  for (const KindRegistry::NameUse& use : kinds.sounds()) {
    if (!std::binary_search(names.begin(), names.end(), use.name))
      problems.push_back({assets_dir + "/sounds.txt", "lacks sound " + use.name + ", which " + use.user + " plays"});
  }
  return problems;
}

std::string replacement_sound(const std::string& sounds_dir, const std::string& name) {
  if (!sounds_dir.empty()) {
    std::error_code ec;
    // With both files present the .ogg wins.
    for (const char* ext : {".ogg", ".wav"}) {
      const std::string candidate = sounds_dir + "/" + name + ext;
      if (fs::exists(candidate, ec)) return candidate;
    }
  }
  return {};
}

// The path in the assets folder is returned whether or not a file is there; the check of the
// recording then says "missing".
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
  // One slot a file, made before any thread starts. Each thread writes only the slots whose index
  // it drew, so no lock is needed and the order stays that of `files`.
  std::vector<std::string> what(files.size());
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    // fetch_add gives every index to one thread only; a thread stops when it draws one past the
    // end.
    for (std::size_t i; (i = next.fetch_add(1)) < files.size();) {
      const AssetFile& f = files[i];
      try {
        what[i] = f.width > 0 ? check_png(f.path, f.width, f.height) : check_recording(f.path);
      } catch (const std::exception& e) {  // out of memory for a huge file: named, not thrown across threads
        what[i] = std::string("cannot be read: ") + e.what();
      }
    }
  };
  // hardware_concurrency may return 0 when the number is unknown, which becomes 1 here.
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
  std::vector<std::thread> helpers;
  // Counts from 1 because the calling thread works too: for two files one helper is started, even
  // where four threads are allowed.
  for (unsigned k = 1; k < threads && k < files.size(); ++k) {
    try {
      helpers.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // no more threads to be had: the ones running share the rest
    }
  }
  work();
  // The helpers use `files`, `what` and `next` by reference, so all must have ended before this
  // returns.
  for (auto& h : helpers) h.join();
  return what;
}

}  // namespace

std::vector<AssetProblem> check_assets(const std::string& assets_dir, const SpriteTable& sprites,
                                       const std::string& sounds_dir) {
  std::vector<AssetFile> files;
  for (const auto& [name, info] : sprites.all()) {
    for (int frame = 0; frame < info.frames; ++frame)
      files.push_back({sprite_image_path(assets_dir, name, frame), info.width, info.height});
  }
  const std::size_t images = files.size();
  std::optional<AssetProblem> names_problem;
  std::error_code ec;
  if (!fs::exists(assets_dir + "/sounds.txt", ec)) {
    names_problem = AssetProblem{assets_dir + "/sounds.txt", "missing (the build writes it with the recordings)"};
  } else {
    try {
      // The whole list is read before the first recording is added, so a fault in it leaves only
      // images in `files`.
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
