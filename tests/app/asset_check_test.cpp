// A damaged or missing image or recording stops the real binary at start-up
// with a message naming the file, before any frame runs; a whole folder,
// and a whole replacement recording, start normally.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "app/asset_check.hpp"
#include "support/harness.hpp"
#include "support/wav_file.hpp"

namespace ts {
namespace {

namespace fs = std::filesystem;

// A private copy of the build's assets folder, damaged one file at a time.
class DamagedAssets : public testing::Test {
 protected:
  // One copy serves the whole suite, so each test must leave it whole for the next. The process id
  // in the name keeps test processes running at the same time out of each other's folder, and a
  // leftover folder of the same name is cleared first.
  static void SetUpTestSuite() {
    dir_ = fs::temp_directory_path() / ("tracespell-assets-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::copy(TRACESPELL_TEST_ASSETS, dir_, fs::copy_options::recursive);
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }

  // Runs the binary on the copy with `damage` done to `file`, then restores it.
  test::ProcessResult run_damaged(const fs::path& file, const std::function<void(const fs::path&)>& damage,
                                  std::vector<std::string> extra = {}) {
    // The saved copy sits beside the original, so the rename at the end stays within one file
    // system and puts the file back whether the damage changed it or removed it.
    const fs::path saved = file.string() + ".saved";
    const bool existed = fs::exists(file);
    // A file that did not exist before has nothing to restore: whatever the damage creates stays
    // behind, and the caller has to remove it.
    if (existed) fs::copy_file(file, saved, fs::copy_options::overwrite_existing);
    damage(file);
    std::vector<std::string> args = {"--headless", "--assets", dir_.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    auto result = test::run_binary(args, "frames 5\n");
    if (existed) fs::rename(saved, file);
    return result;
  }

  // Static because the suite's set-up and tear-down run without a fixture object.
  static fs::path dir_;
};
fs::path DamagedAssets::dir_;

void remove_file(const fs::path& f) { fs::remove(f); }
void cut_in_half(const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); }
void overwrite_middle(const fs::path& f) {
  std::fstream s(f, std::ios::in | std::ios::out | std::ios::binary);
  s.seekp(static_cast<std::streamoff>(fs::file_size(f) / 3));
  const std::string junk(64, '\x5a');
  s.write(junk.data(), static_cast<std::streamsize>(junk.size()));
}
void replace_with_text(const fs::path& f) { std::ofstream(f) << "not a recording\n"; }
// A WAV file of this kind in the recording's place (the app knows a
// recording by its bytes, not its name).
std::function<void(const fs::path&)> wav(test::WavSpec spec) {
  return [spec](const fs::path& f) { test::write_wav(f.string(), spec); };
}
// An Ogg Vorbis tone made by sox at this rate and length.
std::function<void(const fs::path&)> vorbis(int rate, double seconds) {
  return [=](const fs::path& f) {
    const std::string out = f.string() + ".tmp.ogg";
    const std::string cmd = "sox -q -n -r " + std::to_string(rate) + " -c 1 '" + out + "' synth " +
                            std::to_string(seconds) + " sine 440 vol 0.2 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    fs::rename(out, f);
  };
}

TEST_F(DamagedAssets, StopAtStartUpNamingTheFile) {
  const std::string some_sound = "snd_button";
  const std::string some_sprite = test::app().sprites.all().begin()->first;
  const fs::path sound = dir_ / "sounds" / (some_sound + ".ogg");
  const fs::path image = dir_ / "sprites" / (some_sprite + "_0.png");
  struct Case {
    const char* name;
    fs::path file;
    std::function<void(const fs::path&)> damage;
    const char* what;
  };
  const std::vector<Case> cases = {
      {"a recording missing", sound, remove_file, "missing"},
      {"a recording cut short", sound, cut_in_half, "cut short"},
      {"a recording overwritten in the middle", sound, overwrite_middle, "damaged Ogg page"},
      {"a recording that is text", sound, replace_with_text, "neither an Ogg Vorbis nor a WAV"},
      {"an image missing", image, remove_file, "missing"},
      {"an image cut short", image, cut_in_half, "cut short"},
      {"an image overwritten in the middle", image, overwrite_middle, "damaged"},
      {"an image that is text", image, replace_with_text, "not a PNG image"},
      {"the list of sounds missing", dir_ / "sounds.txt", remove_file, "missing"},
      // Recordings beyond what the mixer takes at a bounded cost: a 4 KB
      // file at 1 Hz would decode to gigabytes at the mixer's 44.1 kHz.
      {"a WAV at 1 Hz", sound, wav({.rate = 1, .bits = 8, .frames = 4400}), "a sample rate of 1 Hz"},
      {"a WAV at 0 Hz", sound, wav({.rate = 0}), "a sample rate of 0 Hz (a recording is 8000 to 48000 Hz)"},
      {"a WAV of 7-bit samples", sound, wav({.bits = 7}), "7-bit samples"},
      {"a WAV of 64-bit float samples", sound, wav({.bits = 64, .format = 3, .frames = 100}), "64-bit float samples"},
      {"a WAV at 192 kHz", sound, wav({.rate = 192000, .frames = 19200}), "a sample rate of 192000 Hz"},
      {"a WAV of three channels", sound, wav({.channels = 3}), "3 channels (a recording is mono or stereo)"},
      {"a WAV of 10 minutes at 8 kHz", sound, wav({.rate = 8000, .bits = 8, .frames = 8000 * 600}),
       "600.0 seconds long (a recording is at most 10.0 seconds)"},
      {"a WAV of 10 minutes at 192 kHz, stereo", sound,
       wav({.rate = 192000, .channels = 2, .frames = 192000 * 600, .sparse = true}),
       "439.5 MB (a recording is at most 8.0 MB)"},
      {"an Ogg Vorbis recording at 96 kHz", sound, vorbis(96000, 0.5), "a sample rate of 96000 Hz"},
      {"an Ogg Vorbis recording of 12 seconds", sound, vorbis(44100, 12), "12.0 seconds long"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = run_damaged(c.file, c.damage);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(c.file.string() + ": " + c.what), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "") << "no frame may run";
  }
}

TEST_F(DamagedAssets, ImageOfAnotherSizeThanItsSpriteIsNamed) {
  // Swap two images of different sizes.
  const auto& all = test::app().sprites.all();
  const SpriteInfo& a = all.begin()->second;
  const SpriteInfo* b = nullptr;
  for (const auto& [name, info] : all)
    if (info.width != a.width || info.height != a.height) b = &info;
  ASSERT_NE(b, nullptr);
  const fs::path target = dir_ / "sprites" / (a.name + "_0.png");
  const fs::path other = dir_ / "sprites" / (b->name + "_0.png");
  // The image copied in is itself whole, so its size is the only thing left to complain about.
  const auto r = run_damaged(target, [&](const fs::path& f) { fs::copy_file(other, f, fs::copy_options::overwrite_existing); });
  EXPECT_EQ(r.status, 1);
  // The size found comes first, then the size expected: an 80 x 40 image in place of a 100 x 50
  // one reads "80 x 40 pixels where the sprite table says 100 x 50".
  EXPECT_NE(r.err.find(target.string() + ": " + std::to_string(b->width) + " x " + std::to_string(b->height) +
                       " pixels where the sprite table says " + std::to_string(a.width) + " x " +
                       std::to_string(a.height)),
            std::string::npos)
      << r.err;
}

TEST_F(DamagedAssets, ReplacementRecordingsAreCheckedToo) {
  const fs::path replacements = dir_ / "replacements";
  fs::create_directories(replacements);
  const fs::path bad = replacements / "snd_button.wav";
  // The file does not exist yet; the damage step creates it.
  const auto broken = run_damaged(bad, replace_with_text, {"--sounds", replacements.string()});
  EXPECT_EQ(broken.status, 1);
  EXPECT_NE(broken.err.find(bad.string() + ": neither an Ogg Vorbis nor a WAV"), std::string::npos) << broken.err;
  // The replacement is the user's own file: mend it, not reinstall the app.
  EXPECT_NE(broken.err.find("mend or remove the replacements in " + replacements.string()), std::string::npos)
      << broken.err;
  EXPECT_EQ(broken.err.find("reinstall"), std::string::npos) << broken.err;

  // A whole replacement (here the build's own recording under the name) is taken.
  const fs::path good = replacements / "snd_button.ogg";
  // The helper did not remove the broken file, as it was not there before the run. It has to go so
  // that the .ogg is the only replacement under this name.
  fs::remove(bad);
  fs::copy_file(dir_ / "sounds" / "snd_button.ogg", good);
  // Asks the lookup directly, because a normal exit below would not tell which of the two
  // recordings was chosen.
  EXPECT_EQ(sound_file(dir_.string(), replacements.string(), "snd_button"), good.string());
  const auto fine = test::run_binary({"--headless", "--assets", dir_.string(), "--sounds", replacements.string()},
                                     "frames 5\n");
  EXPECT_EQ(fine.status, 0) << fine.err;
  // The folder lies inside the shared copy, so it is removed to leave the other tests a plain
  // assets folder.
  fs::remove_all(replacements);
}

TEST(AssetCheck, TheBuildsFolderIsWhole) {
  const auto problems = check_assets(TRACESPELL_TEST_ASSETS, test::app().sprites);
  // Reports each problem as its own failure, so one run lists all the bad files.
  for (const auto& p : problems) ADD_FAILURE() << p.file << ": " << p.what;
  EXPECT_FALSE(load_sound_names(TRACESPELL_TEST_ASSETS).empty());
}

}  // namespace
}  // namespace ts
