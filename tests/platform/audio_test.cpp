// Sound through the real SDL_mixer on SDL's dummy audio driver (it plays in
// real time, so a long recording keeps its channel): who gets a channel when
// none is free, the override folder, and files that cannot be played.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/asset_check.hpp"
#include "platform/sdl/sdl_audio.hpp"
#include "support/wav_file.hpp"

namespace ts {
namespace {

namespace fs = std::filesystem;

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    dir_ = fs::temp_directory_path() / ("ts-audio-" + std::to_string(getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_ / "sounds");
    fs::create_directories(dir_ / "override");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // An Ogg Vorbis tone made with sox, as the build makes its effects.
  void tone(const fs::path& file, double seconds) {
    const std::string cmd = "sox -q -n -r 22050 -c 1 '" + file.string() + "' synth " + std::to_string(seconds) +
                            " sine 440 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << "sox could not make " << file;
  }
  std::unique_ptr<SdlAudio> open(int channels, std::size_t cache_bytes = SdlAudio::kCacheBytes,
                                 std::size_t decoded_budget = SdlAudio::kDecodedBudget) {
    auto audio = std::make_unique<SdlAudio>((dir_ / "sounds").string(), (dir_ / "override").string(), warnings_,
                                            channels, cache_bytes, decoded_budget);
    EXPECT_FALSE(audio->silent()) << warnings_.str();
    return audio;
  }

  fs::path dir_;
  std::ostringstream warnings_;
};

TEST_F(AudioTest, WhenNoChannelIsFreeTheOldestPriorityZeroSoundGivesWay) {
  for (int channels : {4, SdlAudio::kChannels}) {
    SCOPED_TRACE("channels: " + std::to_string(channels));
    tone(dir_ / "sounds" / "blip.ogg", 0.1);
    // Long enough to outlast the test on a loaded machine, within the 10 s a recording may last.
    for (const char* name : {"old", "click", "voice", "late"}) tone(dir_ / "sounds" / (std::string(name) + ".ogg"), 9);
    auto audio = open(channels);
    // Channel 0 gets a short blip; once it is over, the newest click lands
    // there, so the oldest sound is on channel 1, not the lowest channel.
    audio->play("blip", 0);
    audio->play("old", 0);
    for (int i = 2; i < channels; ++i) audio->play("click", 0);
    for (int waited = 0; !audio->playing()[0].empty() && waited < 5000; waited += 20) SDL_Delay(20);
    ASSERT_EQ(audio->playing()[0], "") << "the blip should be over";
    audio->play("click", 0);
    std::vector<std::string> expected(channels, "click");
    expected[1] = "old";
    ASSERT_EQ(audio->playing(), expected);

    audio->play("late", 0);  // a priority-0 sound past the last channel is dropped
    EXPECT_EQ(audio->playing(), expected);

    audio->play("voice", 1);  // takes the oldest priority-0 sound's channel
    expected[1] = "voice";
    EXPECT_EQ(audio->playing(), expected);

    audio->play("voice", 1);  // then the next oldest: channel 2 (the click on 0 came last)
    expected[2] = "voice";
    EXPECT_EQ(audio->playing(), expected);

    audio->stop_all();
    EXPECT_EQ(audio->playing(), std::vector<std::string>(channels));
  }
}

TEST_F(AudioTest, PriorityOneSoundsYieldToNobody) {
  tone(dir_ / "sounds" / "voice.ogg", 5);
  tone(dir_ / "sounds" / "other.ogg", 5);
  auto audio = open(2);
  audio->play("voice", 1);
  audio->play("voice", 1);
  audio->play("other", 1);
  audio->play("other", 0);
  EXPECT_EQ(audio->playing(), (std::vector<std::string>{"voice", "voice"}));
}

TEST_F(AudioTest, HeldSoundsGoOnAfterResume) {
  tone(dir_ / "sounds" / "voice.ogg", 5);
  auto audio = open(4);
  audio->play("voice", 1);
  audio->pause();
  EXPECT_EQ(audio->playing()[0], "voice");
  audio->resume();
  EXPECT_EQ(audio->playing()[0], "voice");
}

TEST_F(AudioTest, OverrideFolderWinsAndBadFilesAreSaidOnce) {
  std::ofstream(dir_ / "sounds" / "snd_word.ogg") << "not a recording";
  tone(dir_ / "override" / "snd_word.ogg", 5);
  std::ofstream(dir_ / "sounds" / "snd_wav.ogg") << "not a recording";
  tone(dir_ / "override" / "snd_wav.wav", 5);  // a replacement may be a WAV file
  tone(dir_ / "sounds" / "snd_only_built.ogg", 5);
  std::ofstream(dir_ / "sounds" / "snd_broken.ogg") << "OggS but nothing after it";
  auto audio = open(8);
  for (int i = 0; i < 3; ++i) {
    audio->play("snd_missing", 1);
    audio->play("snd_broken", 1);
  }
  audio->play("snd_word", 1);
  audio->play("snd_only_built", 0);
  audio->play("snd_wav", 0);
  EXPECT_EQ(audio->playing(),
            (std::vector<std::string>{"snd_word", "snd_only_built", "snd_wav", "", "", "", "", ""}));

  const std::string said = warnings_.str();
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << said;
  EXPECT_NE(said.find("snd_missing.ogg"), std::string::npos) << said;
  EXPECT_NE(said.find("snd_broken.ogg"), std::string::npos) << said;
  EXPECT_EQ(said.find("snd_word"), std::string::npos) << said;
  EXPECT_EQ(said.find("snd_wav"), std::string::npos) << said;
}

TEST_F(AudioTest, DecodedSoundsAreLetGoPastTheBudgetButNeverWhilePlaying) {
  for (const char* name : {"a", "b", "c", "d"}) tone(dir_ / "sounds" / (std::string(name) + ".ogg"), 3);
  auto probe = open(8);
  probe->play("a", 0);
  const std::size_t one = probe->cached_bytes();
  ASSERT_GT(one, 0u);
  probe.reset();

  auto audio = open(8, 2 * one + one / 2);  // room for two and a half
  for (const char* name : {"a", "b", "c"}) audio->play(name, 0);
  EXPECT_EQ(audio->cached_bytes(), 3 * one) << "all three are playing: none is let go";
  audio->stop_all();
  audio->play("d", 0);  // a and b, the least recently played, go
  EXPECT_EQ(audio->cached_bytes(), 2 * one);
  audio->play("a", 1);  // loads again, quietly; c goes (d is playing)
  EXPECT_EQ(audio->playing()[1], "a");
  EXPECT_EQ(audio->cached_bytes(), 2 * one);
  EXPECT_EQ(warnings_.str(), "");
}

// The hard budget holds whatever plays: a sound that would not fit beside
// those playing is not decoded (said once) and plays once they are done.
TEST_F(AudioTest, DecodedSoundNeverPassesTheHardBudget) {
  for (const char* name : {"a", "b", "c"}) tone(dir_ / "sounds" / (std::string(name) + ".ogg"), 3);
  auto probe = open(8);
  probe->play("a", 0);
  const std::size_t one = probe->cached_bytes();
  probe.reset();

  auto audio = open(8, one, 2 * one + one / 2);
  audio->play("a", 0);
  audio->play("b", 0);
  EXPECT_EQ(audio->cached_bytes(), 2 * one);
  for (int i = 0; i < 3; ++i) audio->play("c", 1);
  EXPECT_EQ(audio->playing(), (std::vector<std::string>{"a", "b", "", "", "", "", "", ""}));
  EXPECT_EQ(audio->cached_bytes(), 2 * one);
  const std::string said = warnings_.str();
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("c is not played"), std::string::npos) << said;
  audio->stop_all();
  audio->play("c", 1);
  EXPECT_EQ(audio->playing()[0], "c");
  EXPECT_LE(audio->cached_bytes(), 2 * one);
}

// A replacement that changed after the start-up check (or was never
// checked) is checked again before it is decoded: nothing of it is decoded.
TEST_F(AudioTest, ARecordingBeyondTheLimitsIsNeverDecoded) {
  test::write_wav((dir_ / "override" / "snd_slow.wav").string(), {.rate = 1, .bits = 8, .frames = 4400});
  tone(dir_ / "sounds" / "snd_slow.ogg", 1);
  auto audio = open(4);
  audio->play("snd_slow", 1);
  audio->play("snd_slow", 1);
  EXPECT_EQ(audio->playing(), std::vector<std::string>(4));
  EXPECT_EQ(audio->cached_bytes(), 0u);
  const std::string said = warnings_.str();
  EXPECT_EQ(said, "tracespell: cannot play " + (dir_ / "override" / "snd_slow.wav").string() +
                      ": a sample rate of 1 Hz (a recording is 8000 to 48000 Hz)\n");
}

// The hard budget keeps a margin over every built recording decoded at once.
TEST(AudioBudget, HoldsEveryBuiltRecordingWithAFifthToSpare) {
  std::ifstream names(std::string(TRACESPELL_TEST_ASSETS) + "/sounds.txt");
  std::size_t total = 0;
  int count = 0;
  for (std::string name; std::getline(names, name);) {
    if (name.empty() || name[0] == '#') continue;
    const std::string path = std::string(TRACESPELL_TEST_ASSETS) + "/sounds/" + name + ".ogg";
    std::string data, fault;
    RecordingFormat format;
    ASSERT_TRUE(read_recording(path, data, fault)) << path << ": " << fault;
    ASSERT_EQ(check_recording_data(data, format), "") << path;
    total += decoded_bytes(format, 44100, 2, 4);
    ++count;
  }
  ASSERT_GT(count, 0);
  EXPECT_LE(total, SdlAudio::kDecodedBudget / 5 * 4)
      << count << " recordings decode to " << (total >> 20) << " MB: raise SdlAudio::kDecodedBudget";
}

TEST_F(AudioTest, WithoutAnAudioDeviceRunsSilentAndSaysSoOnce) {
  const std::string before = std::getenv("SDL_AUDIODRIVER");
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  tone(dir_ / "sounds" / "voice.ogg", 1);
  {
    SdlAudio audio((dir_ / "sounds").string(), "", warnings_);
    EXPECT_TRUE(audio.silent());
    audio.play("voice", 1);
    audio.stop_all();
    EXPECT_TRUE(audio.playing().empty());
  }
  setenv("SDL_AUDIODRIVER", before.c_str(), 1);
  const std::string said = warnings_.str();
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("without sound"), std::string::npos) << said;
}

}  // namespace
}  // namespace ts
