// The app's own mix, as SDL's disk audio driver writes it: the worst
// overlaps of the built recordings (the last star pop, the confetti pops, the
// cheer and the praise of a finished trace, whose plain sum passes full
// scale; a word said over its last letter) come out under full scale, still
// loud; and a sound under a voice is ducked while the voice sounds and whole
// again after it.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/sdl/sdl_audio.hpp"

namespace ts {
namespace {

namespace fs = std::filesystem;

constexpr int kRate = 44100;
constexpr double kFrame = 1.0 / 60;  // a frame of the app, in seconds

struct Event {
  int frame;          // when the app asks for it, in frames from the first event
  std::string sound;  // a recording of the build
};

struct MixCase {
  const char* name;
  std::vector<Event> events;
  bool sum_clips;  // whether the plain sum of the sounds passes full scale
};

double peak(const std::vector<float>& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

double rms(const std::vector<float>& s, std::size_t from, std::size_t to) {
  double sum = 0;
  to = std::min(to, s.size());
  for (std::size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
  return to > from ? std::sqrt(sum / double(to - from)) : 0;
}

class MixTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("ts-mix-" + std::to_string(getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_ / "sounds");
    std::ifstream voices(fs::path(TRACESPELL_TEST_ASSETS) / "sounds" / "voices.txt");
    for (std::string line; std::getline(voices, line);) built_voices_.insert(line);
    ASSERT_FALSE(built_voices_.empty()) << "the build lists no voices";
  }
  void TearDown() override { fs::remove_all(dir_); }

  static void sox(const std::string& args) {
    const std::string cmd = "sox -q " + args + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  }
  // Mono float samples at kRate of a file sox reads.
  std::vector<float> decode(const fs::path& file, int channels = 1) {
    const fs::path raw = dir_ / "decoded.f32";
    sox("'" + file.string() + "' -t raw -r " + std::to_string(kRate) + " -c " + std::to_string(channels) +
        " -b 32 -e floating-point '" + raw.string() + "'");
    std::ifstream in(raw, std::ios::binary);
    std::vector<float> out((fs::file_size(raw)) / sizeof(float));
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size() * sizeof(float)));
    return out;
  }
  // The mix SdlAudio makes of `sounds` started together, as the disk driver
  // writes it (stereo floats), from the first sample that is not silence.
  std::vector<float> mix(const std::vector<std::string>& sounds, const std::set<std::string>& voices) {
    {
      std::ofstream list(dir_ / "sounds" / "voices.txt");
      for (const std::string& v : voices) list << v << "\n";
    }
    const fs::path out = dir_ / "mix.f32";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    // At the pace of a real device: sounds started one after another start
    // as close together as they would on a phone (as fast as it could, the
    // driver wrote a tenth of a second of mix while a busy machine loaded
    // the second sound).
    unsetenv("SDL_DISKAUDIODELAY");
    {
      SdlAudio audio((dir_ / "sounds").string(), "", warnings_);
      EXPECT_FALSE(audio.silent()) << warnings_.str();
      for (const std::string& s : sounds) audio.play(s, 1);
      for (;;) {
        const auto playing = audio.playing();
        if (std::all_of(playing.begin(), playing.end(), [](const std::string& s) { return s.empty(); })) break;
        SDL_Delay(1);
      }
      EXPECT_EQ(audio.voices_sounding(), 0);
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::ifstream in(out, std::ios::binary);
    std::vector<float> samples(fs::file_size(out) / sizeof(float));
    in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * sizeof(float)));
    const auto first = std::find_if(samples.begin(), samples.end(), [](float v) { return v != 0.0f; });
    samples.erase(samples.begin(), first - (first - samples.begin()) % 2);
    EXPECT_FALSE(samples.empty()) << "the mix is silent";
    EXPECT_EQ(warnings_.str(), "");
    return samples;
  }

  fs::path dir_;
  std::set<std::string> built_voices_;
  std::ostringstream warnings_;
};

TEST_F(MixTest, OverlapsThatWouldClipStayUnderFullScaleAndLoud) {
  const std::vector<MixCase> cases = {
      // A trace finished: the last star pop, confetti pops a quarter second
      // apart, the cheer with the third, the praise a half second later.
      {"trace finished",
       {{0, "snd_star_pop_3"}, {1, "sound1"}, {16, "sound1"}, {31, "sound1"}, {31, "snd_yeah"},
        {62, "snd_praise_06"}},
       true},
      // Everything loud at one instant: the peaks fall together.
      {"all at once",
       {{0, "snd_star_pop_1"}, {0, "snd_star_pop_2"}, {0, "snd_star_pop_3"}, {0, "sound1"}, {0, "snd_yeah"},
        {0, "snd_praise_04"}, {0, "snd_alphabet_s"}},
       true},
      // A spelling room: the word said while its last letter still sounds.
      // At one loudness the voices stay under full scale even summed.
      {"word over letter", {{0, "snd_alphabet_t"}, {12, "snd_cat"}, {0, "snd_alphabet_x"}, {10, "snd_fox"}}, false},
  };
  for (const MixCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each event is a copy of its recording with the silence before it that
    // places it, so they start together and the mixer's own clock decides
    // nothing.
    std::vector<std::string> names;
    std::set<std::string> voices;
    std::vector<float> sum;
    for (std::size_t i = 0; i < c.events.size(); ++i) {
      const Event& e = c.events[i];
      const std::string name = "event" + std::to_string(i);
      const fs::path file = dir_ / "sounds" / (name + ".ogg");  // WAV inside: the mixer reads either
      sox("'" + (fs::path(TRACESPELL_TEST_ASSETS) / "sounds" / (e.sound + ".ogg")).string() + "' -t wav -r " +
          std::to_string(kRate) + " -c 1 -b 16 '" + file.string() + "' pad " + std::to_string(e.frame * kFrame));
      const std::vector<float> s = decode(file);
      sum.resize(std::max(sum.size(), s.size()));
      for (std::size_t k = 0; k < s.size(); ++k) sum[k] += s[k];
      names.push_back(name);
      if (built_voices_.count(e.sound)) voices.insert(name);
    }
    ASSERT_EQ(peak(sum) > 1.0, c.sum_clips) << "the plain sum's peak is " << peak(sum);

    const std::vector<float> out = mix(names, voices);
    EXPECT_LE(peak(out), MixLimiter::kCeiling + 1e-4);
    // Limited, not turned down: the mix keeps most of the sum's loudness
    // (voices duck the effects, by up to 9 dB, where they overlap).
    EXPECT_GT(rms(out, 0, out.size()), 0.4 * rms(sum, 0, sum.size()));
  }
}

TEST_F(MixTest, ASoundUnderAVoiceIsDuckedWhileTheVoiceSoundsAndWholeAfter) {
  sox("-n -t wav -r 44100 -c 1 -b 16 '" + (dir_ / "sounds" / "cheer.ogg").string() + "' synth 2 sine 300 vol 0.5");
  // The voice is faint, so that what is heard in its time is the cheer.
  sox("-n -t wav -r 44100 -c 1 -b 16 '" + (dir_ / "sounds" / "word.ogg").string() + "' synth 0.5 sine 3000 vol 0.001");
  const std::vector<float> out = mix({"cheer", "word"}, {"word"});
  const auto window = [&](double from, double to) {
    return rms(out, 2 * std::size_t(from * kRate), 2 * std::size_t(to * kRate));
  };
  const double whole = 0.5 / std::sqrt(2.0);
  EXPECT_NEAR(window(0.1, 0.4), DuckGain::kDucked * whole, 0.02) << "under the voice";
  EXPECT_NEAR(window(0.7, 1.9), whole, 0.02) << "after the voice";

  const std::vector<float> alone = mix({"cheer"}, {"word"});
  EXPECT_NEAR(rms(alone, 2 * std::size_t(0.1 * kRate), 2 * std::size_t(0.4 * kRate)), whole, 0.02)
      << "without a voice the cheer is whole";
}

TEST_F(MixTest, ADeviceRestingInSilenceWakesForTheNextSoundAndPlaysItWhole) {
  constexpr double kTone = 0.5;
  sox("-n -t wav -r 44100 -c 1 -b 16 '" + (dir_ / "sounds" / "tone.ogg").string() + "' synth " +
      std::to_string(kTone) + " sine 440 vol 0.5");
  const fs::path out = dir_ / "mix.f32";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
  unsetenv("SDL_DISKAUDIODELAY");  // at the pace of a real device
  double asked_at = 0;
  {
    SdlAudio audio((dir_ / "sounds").string(), "", warnings_);
    ASSERT_FALSE(audio.silent()) << warnings_.str();
    const Uint64 opened = SDL_GetTicks64();
    // The window's frames in a still room: the device rests after a while.
    while (SDL_GetTicks64() - opened < 1500) {
      audio.rest_when_silent();
      SDL_Delay(16);
    }
    EXPECT_TRUE(audio.resting());
    asked_at = static_cast<double>(SDL_GetTicks64() - opened) / 1000;
    audio.play("tone", 0);
    EXPECT_FALSE(audio.resting());
    // Frames go on while it sounds: the device does not rest under it.
    const Uint64 asked = SDL_GetTicks64();
    for (;;) {
      audio.rest_when_silent();
      EXPECT_FALSE(audio.resting());
      const auto playing = audio.playing();
      if (std::all_of(playing.begin(), playing.end(), [](const std::string& p) { return p.empty(); })) break;
      ASSERT_LT(SDL_GetTicks64() - asked, 3000u) << "the tone never came to its end";
      SDL_Delay(16);
    }
  }
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::ifstream in(out, std::ios::binary);
  std::vector<float> samples(fs::file_size(out) / sizeof(float));
  in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * sizeof(float)));
  const auto first = std::find_if(samples.begin(), samples.end(), [](float v) { return v != 0.0f; });
  const auto last = std::find_if(samples.rbegin(), samples.rend(), [](float v) { return v != 0.0f; });
  ASSERT_NE(first, samples.end()) << "the tone never sounded";
  const double start = static_cast<double>(first - samples.begin()) / 2 / kRate;
  const double length = static_cast<double>(samples.rend() - last - (first - samples.begin())) / 2 / kRate;
  // On time: within a frame and the device's buffer of when it was asked for.
  EXPECT_NEAR(start, asked_at, kFrame + 1024.0 / kRate + 0.02);
  // Whole: as long as the tone, at its loudness from start to end.
  EXPECT_NEAR(length, kTone, 0.002);
  const std::size_t from = static_cast<std::size_t>(first - samples.begin());
  const std::size_t n = static_cast<std::size_t>(length * kRate) * 2;
  EXPECT_NEAR(rms(samples, from, from + n / 10), 0.5 / std::sqrt(2.0), 0.03) << "its first tenth";
  EXPECT_NEAR(rms(samples, from + n - n / 10, from + n), 0.5 / std::sqrt(2.0), 0.03) << "its last tenth";
  EXPECT_EQ(warnings_.str(), "");
}

}  // namespace
}  // namespace ts
