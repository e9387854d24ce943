#include "platform/sdl/sdl_audio.hpp"

#include <SDL.h>

#include "app/asset_check.hpp"

namespace ts {

SdlAudio::SdlAudio(std::string sounds_dir, std::string override_dir, std::ostream& warnings, int channels,
                   std::size_t cache_bytes)
    : sounds_dir_(std::move(sounds_dir)),
      override_dir_(std::move(override_dir)),
      warnings_(warnings),
      cache_budget_(cache_bytes) {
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
    if (c.chunk) Mix_FreeChunk(c.chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::chunk(const std::string& sound) {
  Cached& cached = chunks_[sound];
  cached.played = ++asked_;
  if (cached.chunk || cached.failed) return cached.chunk;
  // The file the start-up check looked at: a replacement (.ogg or .wav)
  // when there is one, else the build's recording.
  std::string path = replacement_sound(override_dir_, sound);
  if (path.empty()) path = sounds_dir_ + "/" + sound + ".ogg";
  cached.chunk = Mix_LoadWAV(path.c_str());
  if (!cached.chunk) {
    warnings_ << "tracespell: cannot play " << path << ": " << Mix_GetError() << "\n";
    cached.failed = true;
    return nullptr;
  }
  cached_bytes_ += cached.chunk->alen;
  trim_cache(cached.chunk);
  return cached.chunk;
}

void SdlAudio::trim_cache(const Mix_Chunk* keep) {
  while (cached_bytes_ > cache_budget_) {
    Cached* oldest = nullptr;
    for (auto& [name, c] : chunks_) {
      if (!c.chunk || c.chunk == keep || (oldest && oldest->played <= c.played)) continue;
      bool playing = false;
      for (int ch = 0; ch < static_cast<int>(voices_.size()) && !playing; ++ch)
        playing = Mix_Playing(ch) && Mix_GetChunk(ch) == c.chunk;
      if (!playing) oldest = &c;
    }
    if (!oldest) return;  // everything held is playing
    cached_bytes_ -= oldest->chunk->alen;
    Mix_FreeChunk(oldest->chunk);
    oldest->chunk = nullptr;
  }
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
