#include "platform/sdl/sdl_audio.hpp"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/asset_check.hpp"

namespace ts {

SdlAudio::SdlAudio(std::string sounds_dir, std::string override_dir, std::ostream& warnings, int channels,
                   std::size_t cache_bytes, std::size_t decoded_budget)
    : sounds_dir_(std::move(sounds_dir)),
      override_dir_(std::move(override_dir)),
      warnings_(warnings),
      cache_budget_(cache_bytes),
      decoded_budget_(decoded_budget) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    warnings_ << "tracespell: no audio (" << SDL_GetError() << "); running without sound\n";
    return;
  }
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
    warnings_ << "tracespell: SDL_mixer cannot decode Ogg Vorbis (" << Mix_GetError() << ")\n";
  // Floats: SDL_mixer sums them without clamping, so the limiter sees the
  // true peaks of overlapping sounds (SDL converts to the device's format).
  if (Mix_OpenAudio(44100, AUDIO_F32SYS, 2, 1024) != 0) {
    warnings_ << "tracespell: no audio device (" << Mix_GetError() << "); running without sound\n";
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  open_ = true;
  // SDL_mixer keeps its device's id to itself: it is the one output device
  // this program has open, playing since the mixer started it.
  for (SDL_AudioDeviceID id = 1; id < 64 && !device_; ++id)
    if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING) device_ = id;
  const int got = Mix_AllocateChannels(channels);
  voices_.resize(got > 0 ? got : 0);
  levels_.resize(voices_.size());
  for (ChannelLevel& level : levels_) level.owner = this;
  Uint16 format = 0;
  Mix_QuerySpec(&rate_, &format, &out_channels_);
  sample_bytes_ = SDL_AUDIO_BITSIZE(format) / 8;
  limiter_ = std::make_unique<MixLimiter>(rate_);
  Mix_SetPostMix(&SdlAudio::limit, this);
  std::ifstream voices(sounds_dir_ + "/voices.txt");
  for (std::string line; std::getline(voices, line);)
    if (!line.empty() && line[0] != '#') voice_names_.insert(line);
}

SdlAudio::~SdlAudio() {
  // Halting runs the done callbacks, which still need this object, and removing the post-mix hook
  // keeps the audio thread off the limiter before the members go.
  if (!open_) return;
  Mix_HaltChannel(-1);
  Mix_SetPostMix(nullptr, nullptr);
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
  const auto fail = [&](const std::string& what) -> Mix_Chunk* {
    warnings_ << "tracespell: cannot play " << path << ": " << what << "\n";
    cached.failed = true;
    return nullptr;
  };
  // Checked again as at start-up (the file may have changed since), read
  // once, and decoded from memory: its size decoded is known before.
  std::string data, fault;
  RecordingFormat format;
  try {
    if (read_recording(path, data, fault)) fault = check_recording_data(data, format);
  } catch (const std::exception& e) {
    fault = e.what();
  }
  if (!fault.empty()) return fail(fault);
  const std::size_t bytes = decoded_bytes(format, rate_, out_channels_, sample_bytes_);
  if (bytes > decoded_budget_) return fail("it decodes to more than all the sound the app may hold");
  trim_cache(nullptr, decoded_budget_ - bytes);
  if (cached_bytes_ + bytes > decoded_budget_) {
    if (!cached.said_no_room)
      warnings_ << "tracespell: " << sound << " is not played: the sounds playing hold all the decoded sound allowed ("
                << (decoded_budget_ >> 20) << " MB)\n";
    cached.said_no_room = true;
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
  cached.chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!cached.chunk) return fail(Mix_GetError());
  // A stream that decodes to far more than its header says is refused
  // (resampling may add a few frames).
  if (cached.chunk->alen > bytes + bytes / 8 + 65536) {
    Mix_FreeChunk(cached.chunk);
    cached.chunk = nullptr;
    return fail("it decodes to more than its header says");
  }
  cached_bytes_ += cached.chunk->alen;
  trim_cache(cached.chunk, cache_budget_);
  return cached.chunk;
}

void SdlAudio::trim_cache(const Mix_Chunk* keep, std::size_t target) {
  while (cached_bytes_ > target) {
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

// Considers only playing priority-0 sounds. With start orders 7, 3, 5 and priorities 0, 1, 0 on
// three channels, it gives the third; -1 when there is none.
int SdlAudio::channel_to_take() const {
  int oldest = -1;
  for (int ch = 0; ch < static_cast<int>(voices_.size()); ++ch) {
    const Voice& v = voices_[ch];
    if (v.priority != 0 || !Mix_Playing(ch)) continue;
    if (oldest < 0 || v.order < voices_[oldest].order) oldest = ch;
  }
  return oldest;
}

// A paused channel still counts as playing, so it is not given out.
int SdlAudio::free_channel() const {
  for (int ch = 0; ch < static_cast<int>(voices_.size()); ++ch)
    if (!Mix_Playing(ch)) return ch;
  return -1;
}

// The channel's callbacks are registered before it starts: a short sound on
// a fast device could end before a registration made after. SDL_mixer drops
// a channel's callbacks, calling their done function, when its sound ends or
// is halted.
bool SdlAudio::start(int ch, Mix_Chunk* c, bool voice) {
  ChannelLevel& level = levels_[ch];
  if (voice) {
    ++voices_sounding_;
    // The effect leaves the samples alone; it is registered for its done function, which lowers
    // the count.
    Mix_RegisterEffect(ch, &SdlAudio::count_voice, &SdlAudio::voice_done, &level);
  } else {
    // Begins already at the ducked gain when a voice is sounding, so the effect does not start
    // loud and then glide down.
    level.duck = std::make_unique<DuckGain>(rate_, voices_sounding_.load() > 0);
    Mix_RegisterEffect(ch, &SdlAudio::duck, nullptr, &level);
  }
  if (Mix_PlayChannel(ch, c, 0) == ch) return true;
  // For a voice this also runs its done function, taking back the count raised above.
  Mix_UnregisterAllEffects(ch);
  return false;
}

void SdlAudio::voice_done(int, void* level) { --static_cast<ChannelLevel*>(level)->owner->voices_sounding_; }

void SdlAudio::duck(int, void* stream, int len, void* level) {
  auto* l = static_cast<ChannelLevel*>(level);
  const int channels = l->owner->out_channels_;
  // The length is in bytes: 8192 bytes of stereo floats are 2048 samples, or 1024 frames.
  l->duck->apply(static_cast<float*>(stream), len / static_cast<int>(sizeof(float)) / channels, channels,
                 l->owner->voices_sounding_.load() > 0);
}

void SdlAudio::limit(void* self, Uint8* stream, int len) {
  auto* audio = static_cast<SdlAudio*>(self);
  const int channels = audio->out_channels_;
  audio->limiter_->apply(reinterpret_cast<float*>(stream), len / static_cast<int>(sizeof(float)) / channels, channels);
}

void SdlAudio::device_lost() {
  if (silent()) return;
  lost_ = true;
  Mix_HaltChannel(-1);
  warnings_ << "tracespell: the sound device went away; going on without sound\n";
}

void SdlAudio::rest_when_silent() {
  if (silent() || !device_ || resting_) return;
  if (Mix_Playing(-1) > 0) {
    silent_since_ = 0;
    return;
  }
  const Uint64 now = std::max<Uint64>(SDL_GetTicks64(), 1);
  if (!silent_since_) silent_since_ = now;
  if (now - silent_since_ < kRestAfterMs) return;
  SDL_PauseAudioDevice(device_, 1);
  resting_ = true;
}

void SdlAudio::play(const std::string& sound, int priority) {
  if (silent()) return;
  Mix_Chunk* c = chunk(sound);
  if (!c) return;
  if (resting_) {
    // The device takes up again with its next buffer, as soon as it would
    // have mixed the sound while running.
    SDL_PauseAudioDevice(device_, 0);
    resting_ = false;
  }
  silent_since_ = 0;
  const bool voice = voice_names_.count(sound) > 0;
  int ch = free_channel();
  if (ch < 0 && priority >= 1) {
    ch = channel_to_take();
    if (ch >= 0) Mix_HaltChannel(ch);
  }
  if (ch < 0 || !start(ch, c, voice)) return;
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
  // An entry keeps its name after its sound ends, so the mixer is asked which are still current.
  for (int ch = 0; ch < static_cast<int>(voices_.size()); ++ch)
    if (Mix_Playing(ch)) out[ch] = voices_[ch].sound;
  return out;
}

}  // namespace ts
