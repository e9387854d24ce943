// Sound through SDL_mixer. Recordings load on first use and stay cached; a
// file of the same name in the override folder wins over the built one.
// Sounds overlap on many channels; when none is free, a priority-1 sound
// takes the channel of the oldest priority-0 sound (our own start order, not
// the mixer's millisecond clock) and a priority-0 sound is dropped.
// Without an audio device the app runs silent and says so once.
#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <SDL_mixer.h>

#include "engine/services.hpp"

namespace ts {

class SdlAudio final : public Audio {
 public:
  static constexpr int kChannels = 32;

  // `sounds_dir` holds NAME.ogg; `override_dir` (may be empty) wins where it
  // has a file of the same name. Problems go to `warnings`, each once.
  SdlAudio(std::string sounds_dir, std::string override_dir, std::ostream& warnings, int channels = kChannels);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void play(const std::string& sound, int priority) override;
  void stop_all() override;

  // Holds every playing sound where it is (the window is minimised) and lets it go on.
  void pause();
  void resume();
  // True when there is no audio device.
  bool silent() const { return !open_; }
  // The sound on each channel now, "" where the channel is free.
  std::vector<std::string> playing() const;

 private:
  struct Voice {
    std::string sound;
    int priority = 0;
    std::uint64_t order = 0;  // start order
  };
  Mix_Chunk* chunk(const std::string& sound);
  int channel_to_take() const;

  std::string sounds_dir_;
  std::string override_dir_;
  std::ostream& warnings_;
  bool open_ = false;
  std::map<std::string, Mix_Chunk*> chunks_;  // null: could not be loaded (said once)
  std::vector<Voice> voices_;
  std::uint64_t started_ = 0;
};

}  // namespace ts
