// The levels of the app's own mix, applied in SDL_mixer's callbacks on the
// audio thread: a limiter on the finished mix, so that sounds overlapping at
// their loudest never clip, and the ducking of effects under a voice, so that
// a word said over the cheer is heard, and the cheer too. Samples are floats
// (the mixer sums floats without clamping them).
#pragma once

#include <algorithm>
#include <cmath>

namespace ts {

// A peak limiter without look-ahead: the gain drops at once to what keeps the
// loudest channel of a frame under the ceiling, so no sample ever passes it,
// and recovers smoothly once the peak has gone.
class MixLimiter {
 public:
  static constexpr float kCeiling = 0.966f;  // -0.3 dBFS: room for the conversion to the device's format
  static constexpr float kReleaseSeconds = 0.08f;

  explicit MixLimiter(int rate) : release_(std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(rate)))) {}

  // `frames` frames of `channels` interleaved samples, limited in place.
  void apply(float* samples, int frames, int channels) {
    for (int f = 0; f < frames; ++f) {
      float* frame = samples + static_cast<long>(f) * channels;
      float peak = 0.0f;
      for (int c = 0; c < channels; ++c) peak = std::max(peak, std::fabs(frame[c]));
      const float wanted = peak > kCeiling ? kCeiling / peak : 1.0f;
      gain_ = wanted < gain_ ? wanted : wanted - (wanted - gain_) * release_;
      for (int c = 0; c < channels; ++c) frame[c] *= gain_;
    }
  }

 private:
  float release_;
  float gain_ = 1.0f;
};

// The gain of one effect's channel: it glides to kDucked while a voice sounds
// and back to whole when none does, over kGlideSeconds.
class DuckGain {
 public:
  static constexpr float kDucked = 0.35f;  // -9 dB: under the voice, still heard
  static constexpr float kGlideSeconds = 0.04f;

  DuckGain(int rate, bool ducked)
      : step_(1.0f / (kGlideSeconds * static_cast<float>(rate))), gain_(ducked ? kDucked : 1.0f) {}

  void apply(float* samples, int frames, int channels, bool ducked) {
    const float target = ducked ? kDucked : 1.0f;
    for (int f = 0; f < frames; ++f) {
      if (gain_ < target) gain_ = std::min(target, gain_ + step_);
      if (gain_ > target) gain_ = std::max(target, gain_ - step_);
      for (int c = 0; c < channels; ++c) samples[static_cast<long>(f) * channels + c] *= gain_;
    }
  }

 private:
  float step_;
  float gain_;
};

}  // namespace ts
