// The item recordings the build made with the app's voice, checked with sox:
// each one is there, short, starts at once (so the item is heard right at
// frame 20) and is not silent. The letters' sounds are checked alike.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Runs a command and returns what it wrote (standard error included).
std::string output_of(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen((command + " 2>&1").c_str(), "r")) {
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
    pclose(pipe);
  }
  return out;
}

// A value of `sox FILE -n [trim ...] stat`, e.g. "Maximum amplitude".
double stat_value(const std::string& stat, const std::string& key) {
  const auto at = stat.find(key);
  if (at == std::string::npos) return -1;
  return std::stod(stat.substr(stat.find(':', at) + 1));
}

// The families of recordings, with how long each of theirs may be: a
// letter's sound is a single speech sound, so short that three of them and
// the word blend within a second and a half.
struct Family {
  std::vector<std::string> names;
  double shortest, longest;  // seconds
};

std::vector<Family> families() {
  Family numbers{{}, 0.1, 1.5}, names{{}, 0.1, 1.5}, sounds{{}, 0.05, 0.4};
  for (int n = 1; n <= 100; ++n) numbers.names.push_back("snd_number_" + std::to_string(n));
  for (char c = 'a'; c <= 'z'; ++c) {
    names.names.push_back(std::string("snd_alphabet_") + c);
    sounds.names.push_back(std::string("snd_letter_sound_") + c);
  }
  // The goodbye of a wind-down: heard whole before the goodbye room ends the app (4.5 s after it is said).
  Family goodbye{{"snd_goodbye"}, 0.8, 3.5};
  return {numbers, names, sounds, goodbye};
}

TEST(ItemRecordings, ExistShortStartAtOnceAndAreHeard) {
  for (const Family& family : families()) {
    for (const std::string& name : family.names) {
      SCOPED_TRACE(name);
      const std::string file = std::string(TRACESPELL_TEST_ASSETS) + "/sounds/" + name + ".ogg";
      ASSERT_TRUE(std::filesystem::exists(file));
      const std::string whole = output_of("sox '" + file + "' -n stat");
      const double length = stat_value(whole, "Length (seconds)");
      EXPECT_GT(length, family.shortest);
      EXPECT_LT(length, family.longest);
      EXPECT_GT(stat_value(whole, "RMS     amplitude"), 0.02) << whole;
      // The voice begins within the first 75 ms (under five frames): the trim
      // keeps the rise of a soft onset, such as the /k/ of Q, and a fade-in;
      // a stop's sound starts at its burst.
      const std::string start = output_of("sox '" + file + "' -n trim 0 0.075 stat");
      EXPECT_GT(stat_value(start, "Maximum amplitude"), 0.01) << start;
    }
  }
}

}  // namespace
