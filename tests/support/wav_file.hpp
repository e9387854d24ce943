// WAV files of any header, for the checks of recordings: a header may say
// what no real recording would (1 Hz, 7-bit samples), and a file may be
// made sparse, as long as it says, without taking the disk.
#pragma once

#include <cstdint>
#include <string>

namespace ts::test {

struct WavSpec {
  std::uint32_t rate = 44100;
  std::uint16_t channels = 1;
  std::uint16_t bits = 16;
  std::uint16_t format = 1;  // 1 PCM, 3 float
  std::uint64_t frames = 4410;
  bool sparse = false;  // the samples as a hole in the file (they read as silence)
};

// Writes a WAV file with a quiet tone, or the hole, as its samples.
void write_wav(const std::string& path, const WavSpec& spec);

}  // namespace ts::test
