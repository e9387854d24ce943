// Sound through SDL_mixer. Recordings load on first use and stay cached; a
// file of the same name in the override folder wins over the built one.
// Sounds overlap on many channels; when none is free, a priority-1 sound
// takes the channel of the oldest priority-0 sound (our own start order, not
// the mixer's millisecond clock) and a priority-0 sound is dropped.
// Decoded recordings are kept up to a budget of bytes; past it, those not
// playing are let go, least recently played first (they load again when
// played). Whatever plays, decoded sound never takes more than a larger,
// hard budget: a recording is checked as at start-up before it is decoded,
// its decoded size known from its header, and one that would not fit beside
// the sounds playing is not played then (said once). Without an audio
// device the app runs silent and says so once.
// The mix is summed in floats and limited (mix_levels.hpp), so overlapping
// sounds never clip; while a voice (a sound named in the recordings' folder's
// voices.txt) sounds, the other sounds playing are ducked under it.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <SDL_mixer.h>

#include "engine/services.hpp"
#include "platform/sdl/mix_levels.hpp"

namespace ts {

class SdlAudio final : public Audio {
 public:
  static constexpr int kChannels = 32;
  // About 45 seconds of decoded 44.1 kHz stereo sound in floats.
  static constexpr std::size_t kCacheBytes = 16u << 20;
  // The most decoded sound held at once, playing or kept: every built
  // recording decoded at once takes about 39 MB (116 s of 44.1 kHz stereo
  // floats), so a run of built recordings never meets it, with room for
  // the recordings still to come and for replacements, each at most
  // kMaxRecordingSeconds (3.5 MB). A test keeps the built total under 4/5 of it.
  static constexpr std::size_t kDecodedBudget = 64u << 20;

  // `sounds_dir` holds NAME.ogg; `override_dir` (may be empty) wins where it
  // has a file of the same name. Problems go to `warnings`, each once.
  SdlAudio(std::string sounds_dir, std::string override_dir, std::ostream& warnings, int channels = kChannels,
           std::size_t cache_bytes = kCacheBytes, std::size_t decoded_budget = kDecodedBudget);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void play(const std::string& sound, int priority) override;
  void stop_all() override;

  // Holds every playing sound where it is (the window is minimised) and lets it go on.
  void pause();
  void resume();
  // Called between frames: once nothing has played for kRestAfterMs the
  // output device is paused, so that SDL's audio thread mixes no silence;
  // the next play() resumes it before the sound starts.
  static constexpr Uint32 kRestAfterMs = 500;
  void rest_when_silent();
  // True while the output device is paused for silence.
  bool resting() const { return resting_; }
  // The output device went away (the sound server ended, the headset was
  // pulled out): said once, every sound stops and the app goes on silent.
  void device_lost();
  // True when there is no audio device (none at start, or it went away).
  bool silent() const { return !open_ || lost_; }
  // The sound on each channel now, "" where the channel is free.
  std::vector<std::string> playing() const;
  // Bytes of decoded sound held now.
  std::size_t cached_bytes() const { return cached_bytes_; }
  // Voices sounding now (the others are ducked while there are any).
  int voices_sounding() const { return voices_sounding_.load(); }

 private:
  struct Voice {
    std::string sound;
    int priority = 0;
    std::uint64_t order = 0;  // start order
  };
  struct Cached {
    Mix_Chunk* chunk = nullptr;  // null when not loaded (yet, again, or at all)
    bool failed = false;         // could not be loaded: said once, not tried again
    bool said_no_room = false;   // once said to find no room within the hard budget
    std::uint64_t played = 0;    // when it was last asked for
  };
  // What the mixer's callbacks on one channel work on (audio thread).
  struct ChannelLevel {
    SdlAudio* owner = nullptr;
    std::unique_ptr<DuckGain> duck;
  };
  Mix_Chunk* chunk(const std::string& sound);
  // Lets go of sounds not playing (not `keep`), least recently played
  // first, until at most `target` bytes are held.
  void trim_cache(const Mix_Chunk* keep, std::size_t target);
  int channel_to_take() const;
  int free_channel() const;
  // Starts `c` on channel `ch` with the callbacks of a voice or of a sound ducked under voices.
  bool start(int ch, Mix_Chunk* c, bool voice);
  static void count_voice(int, void*, int, void*) {}
  static void voice_done(int, void* level);
  static void duck(int, void* stream, int len, void* level);
  static void limit(void* self, Uint8* stream, int len);

  std::string sounds_dir_;
  std::string override_dir_;
  std::ostream& warnings_;
  bool open_ = false;
  bool lost_ = false;
  std::size_t cache_budget_;
  std::size_t decoded_budget_;
  std::size_t cached_bytes_ = 0;
  std::map<std::string, Cached> chunks_;
  std::uint64_t asked_ = 0;
  std::vector<Voice> voices_;
  std::uint64_t started_ = 0;
  std::set<std::string> voice_names_;
  int rate_ = 44100;
  int out_channels_ = 2;
  int sample_bytes_ = 4;
  std::vector<ChannelLevel> levels_;
  std::atomic<int> voices_sounding_{0};
  std::unique_ptr<MixLimiter> limiter_;
  SDL_AudioDeviceID device_ = 0;  // the mixer's output device, 0 when not found
  bool resting_ = false;
  Uint64 silent_since_ = 0;  // SDL_GetTicks64() when silence was first seen, 0 while a sound plays
};

}  // namespace ts
