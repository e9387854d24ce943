/*
 * Lays down a 44-byte RIFF header with the numbers of the spec as given, then either a sine tone
 * or a hole made by growing the file. put writes the header's numbers and the integer samples.
 */
#include "support/wav_file.hpp"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace ts::test {

namespace {
// Lowest byte first, whatever the host's order: 44100 (0xac44) in two bytes goes out as 0x44,
// 0xac.
void put(std::ofstream& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}
}  // namespace

void write_wav(const std::string& path, const WavSpec& s) {
  const std::uint32_t block = s.channels * ((s.bits + 7) / 8);
  const std::uint64_t data = s.frames * block;
  // The RIFF size field has 32 bits and counts 36 header bytes besides the samples.
  if (data > 0xffffffffu - 36) throw std::invalid_argument("a WAV file holds at most 4 GB");
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write("RIFF", 4);
    put(out, static_cast<std::uint32_t>(36 + data), 4);
    out.write("WAVEfmt ", 8);
    put(out, 16, 4);
    put(out, s.format, 2);
    put(out, s.channels, 2);
    put(out, s.rate, 4);
    put(out, s.rate * block, 4);
    put(out, block, 2);
    put(out, s.bits, 2);
    out.write("data", 4);
    put(out, static_cast<std::uint32_t>(data), 4);
    if (!s.sparse) {
      for (std::uint64_t i = 0; i < s.frames; ++i) {
        const double v = 0.25 * std::sin(i * 0.06);
        for (std::uint16_t c = 0; c < s.channels; ++c) {
          if (s.format == 3) {
            const float f = static_cast<float>(v);
            out.write(reinterpret_cast<const char*>(&f), 4);
          } else {
            const std::uint32_t bytes = block / s.channels;
            const auto sample = static_cast<std::int64_t>(v * std::ldexp(1.0, static_cast<int>(8 * bytes) - 1));
            // One-byte samples are unsigned in WAV, with silence at 128; wider ones are two's
            // complement.
            put(out, static_cast<std::uint32_t>(bytes == 1 ? sample + 128 : sample), static_cast<int>(bytes));
          }
        }
      }
    }
  }
  // The inner scope has closed the stream by now, so the header is on file before the file grows
  // behind it.
  if (s.sparse) std::filesystem::resize_file(path, 44 + data);
}

}  // namespace ts::test
