#include "platform/sdl/sdl_audio.hpp"

#include <SDL.h>

#include <filesystem>

namespace ts {

SdlAudio::SdlAudio(std::string sounds_dir, std::string override_dir, std::ostream& warnings, int channels)
    : sounds_dir_(std::move(sounds_dir)), override_dir_(std::move(override_dir)), warnings_(warnings) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    warnings_ << "tracespell: no audio (" << SDL_GetError() << "); running without sound\n";
    return;
  }
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
    warnings_ << "tracespell: SDL_mixer cannot decode Ogg Vorbis (" << Mix_GetError() << ")\n";
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    warnings_ << "tracespell: no audio device (" << Mix_GetError() << "); running without sound\n";
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  open_ = true;
  const int got = Mix_AllocateChannels(channels);
  voices_.resize(got > 0 ? got : 0);
}

SdlAudio::~SdlAudio() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& [name, c] : chunks_)
    if (c) Mix_FreeChunk(c);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::chunk(const std::string& sound) {
  if (auto it = chunks_.find(sound); it != chunks_.end()) return it->second;
  const std::string file = sound + ".ogg";
  std::string path = sounds_dir_ + "/" + file;
  if (!override_dir_.empty()) {
    std::error_code ec;
    if (const std::string over = override_dir_ + "/" + file; std::filesystem::is_regular_file(over, ec)) path = over;
  }
  Mix_Chunk* c = Mix_LoadWAV(path.c_str());
  if (!c) warnings_ << "tracespell: cannot play " << path << ": " << Mix_GetError() << "\n";
  chunks_[sound] = c;
  return c;
}

int SdlAudio::channel_to_take() const {
  int oldest = -1;
  for (int ch = 0; ch < static_cast<int>(voices_.size()); ++ch) {
    const Voice& v = voices_[ch];
    if (v.priority != 0 || !Mix_Playing(ch)) continue;
    if (oldest < 0 || v.order < voices_[oldest].order) oldest = ch;
  }
  return oldest;
}

void SdlAudio::play(const std::string& sound, int priority) {
  if (!open_) return;
  Mix_Chunk* c = chunk(sound);
  if (!c) return;
  int ch = Mix_PlayChannel(-1, c, 0);
  if (ch < 0 && priority >= 1) {
    const int taken = channel_to_take();
    if (taken >= 0) {
      Mix_HaltChannel(taken);
      ch = Mix_PlayChannel(taken, c, 0);
    }
  }
  if (ch < 0 || ch >= static_cast<int>(voices_.size())) return;
  voices_[ch] = Voice{sound, priority, ++started_};
}

void SdlAudio::stop_all() {
  if (open_) Mix_HaltChannel(-1);
}

void SdlAudio::pause() {
  if (open_) Mix_Pause(-1);
}

void SdlAudio::resume() {
  if (open_) Mix_Resume(-1);
}

std::vector<std::string> SdlAudio::playing() const {
  std::vector<std::string> out(voices_.size());
  for (int ch = 0; ch < static_cast<int>(voices_.size()); ++ch)
    if (Mix_Playing(ch)) out[ch] = voices_[ch].sound;
  return out;
}

}  // namespace ts
