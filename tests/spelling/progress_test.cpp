// When a word room's item becomes done, run frame by frame through the real
// engine: once the pop-in has finished and the child has tapped a letter
// tile or the picture, whichever comes last; never without a tap, and only
// the first time.
#include <gtest/gtest.h>

#include "engine/world.hpp"
#include "support/harness.hpp"

namespace ts {
namespace {

constexpr const char* kRoom = "rm_spellings_3_words_cat_obj";
// Four members of 67 growing frames: the last is full in frame 268 and every
// member has stopped by frame 269.
constexpr long kPoppedIn = 269;

std::vector<long> progress_frames(const test::Run& run) {
  std::vector<long> out;
  for (const auto& r : run.records("progress")) {
    EXPECT_EQ(r["item"], kRoom);
    out.push_back(r["frame"].get<long>());
  }
  return out;
}

TEST(WordProgress, DoneWhenTheLastOfPopInAndTapComes) {
  struct Case {
    const char* what;
    std::string script;
    std::vector<long> frames;  // of the progress record
  };
  const std::vector<Case> cases = {
      // Tapped after the pop-in: done in the frame of the tap (a picture
      // answers the release, a letter tile the press).
      {"picture tapped after the pop-in", "frames 300\ntap obj_spelling_obj_cat\nframes 50", {302}},
      {"letter tapped after the pop-in", "frames 300\ntap obj_spell_obj_alpha_a\nframes 50", {301}},
      // Tapped while the tiles still pop in: done once the last has stopped.
      // (a press's wiggle no longer holds the tile's growth back)
      {"letter tapped while growing", "frames 40\ntap obj_spell_obj_alpha_c\nframes 400", {kPoppedIn}},
      {"picture tapped before it spoke", "frames 5\ntap obj_spelling_obj_cat\nframes 400", {kPoppedIn}},
      {"many taps, one record",
       "frames 300\ntap obj_spelling_obj_cat\ntap obj_spell_obj_alpha_t\nframes 3\ntap obj_spelling_obj_cat", {302}},
      {"no tap at all", "frames 2000", {}},
      // The speaker says the word on its release, and counts; a tap beside every piece is none.
      {"only the speaker tapped", "frames 300\ntap obj_spell_obj_alpha_audio\nframes 50", {302}},
      {"a tap on the empty background", "frames 300\npointer 1700 300\ndown\nframes 1\nup\nframes 50", {}},
  };
  for (const Case& c : cases) {
    test::Run run(kRoom);
    run.script(c.script);
    EXPECT_EQ(progress_frames(run), c.frames) << c.what;
  }
}

TEST(WordProgress, OnlyTheFirstTimeAnItemIsDone) {
  test::Run run(kRoom);
  run.script("frames 300\ntap obj_spelling_obj_cat\nframes 5");
  // Again in the same run: the room restarted by going away and back.
  run.script("tap obj_spelling_obj_next_button\nframes 30\ntap obj_spelling_obj_previous_button\nframes 30");
  ASSERT_EQ(run.world().room_name(), kRoom);
  run.script("frames 300\ntap obj_spelling_obj_cat\nframes 5");
  EXPECT_EQ(progress_frames(run).size(), 1u);
  EXPECT_TRUE(run.world().progress().done(kRoom));
  EXPECT_FALSE(run.world().progress().done("rm_spellings_3_words_cup_obj"));
}

}  // namespace
}  // namespace ts
