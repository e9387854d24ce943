// The spelling rooms with the letters set to sounds, frame by frame through
// the real world: the tiles say their letters' sounds, the speaker blends
// them into the word, a tap stops the blend; with the letters set to names
// every room sounds exactly as it always has.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/settings.hpp"
#include "spelling/letter_tile.hpp"
#include "spelling/word_tile.hpp"
#include "spelling/words.hpp"
#include "spelling_rooms.hpp"

namespace ts::test {
namespace {

using Said = std::vector<std::pair<long, std::string>>;

void set_letter_sounds(Run& r, bool on) {
  Settings s = r.world().settings();
  s.letter_sounds = on;
  r.world().change_settings(s);
}

// Every sound played, as (frame, sound), each at priority `priority`.
Said said(const Run& r, int priority = 1) {
  Said out;
  for (const auto& s : r.records("sound")) {
    EXPECT_EQ(s["priority"], priority) << s;
    out.emplace_back(s["frame"].get<long>(), s["sound"].get<std::string>());
  }
  return out;
}

// The cat room's whole soundtrack through frame 400: the picture's word in
// frame 15, the letters as they pop in (34, 101, 168), then the speaker at
// 228: with names, the word; with sounds, c-a-t 30 frames apart and the word
// 45 frames after the t.
TEST(LetterSounds, TheCatRoomWithNamesAndWithSounds) {
  struct Case {
    bool sounds;
    Said expected;
  };
  const std::vector<Case> cases = {
      {false,
       {{15, "snd_cat"}, {34, "snd_alphabet_c"}, {101, "snd_alphabet_a"}, {168, "snd_alphabet_t"}, {228, "snd_cat"}}},
      {true,
       {{15, "snd_cat"},
        {34, "snd_letter_sound_c"},
        {101, "snd_letter_sound_a"},
        {168, "snd_letter_sound_t"},
        {228, "snd_letter_sound_c"},
        {228 + kBlendLetterFrames, "snd_letter_sound_a"},
        {228 + 2 * kBlendLetterFrames, "snd_letter_sound_t"},
        {228 + 2 * kBlendLetterFrames + kBlendWordFrames, "snd_cat"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sounds ? "sounds" : "names");
    ts::test::Run r(spelling_app(), kCatRoom);
    set_letter_sounds(r, c.sounds);
    r.frames(400);
    EXPECT_EQ(said(r), c.expected);
  }
  EXPECT_EQ(228 + 2 * kBlendLetterFrames + kBlendWordFrames, 333);
}

// Every word room with sounds: its letters' sounds in order as the tiles
// pop in; then a word that its letters' sounds make is blended, and one
// that they do not ("eye", "key": the manifest says which) is said alone.
TEST(LetterSounds, EveryRoomBlendsTheWordsItsLettersMake) {
  int blended = 0;
  for (const WordEntry& row : word_table(spelling_app().content)) {
    SCOPED_TRACE(row.room);
    ts::test::Run r(spelling_app(), row.room);
    set_letter_sounds(r, true);
    r.frames(400);
    Said expected = {{15, row.sound}};
    for (int i = 0; i < 3; ++i) expected.emplace_back(34 + 67 * i, letter_phoneme(row.word[i]));
    if (row.blend) {
      ++blended;
      for (int i = 0; i < 3; ++i) expected.emplace_back(228 + kBlendLetterFrames * i, letter_phoneme(row.word[i]));
      expected.emplace_back(333, row.sound);
    } else {
      expected.emplace_back(228, row.sound);
    }
    EXPECT_EQ(said(r), expected);
  }
  EXPECT_GT(blended, 0);
}

// A tap on the picture or the speaker during the blend stops every sound and
// the rest of the blend: only the tapped-for word follows, 10 frames later.
struct BlendTapCase {
  const char* name;
  const char* kind;
  long release;
  Said after;  // the sounds from frame 228 on
};

class BlendTaps : public ::testing::TestWithParam<BlendTapCase> {};

TEST_P(BlendTaps, ATapEndsTheBlend) {
  const BlendTapCase& c = GetParam();
  ts::test::Run r(spelling_app(), kCatRoom);
  set_letter_sounds(r, true);
  r.frames(c.release - 2);
  r.script(std::string("tap ") + c.kind);
  ASSERT_EQ(r.world().frame(), c.release);
  r.frames(400 - r.world().frame());
  Said from_228;
  for (const auto& s : said(r))
    if (s.first >= 228) from_228.push_back(s);
  EXPECT_EQ(from_228, c.after);
  ASSERT_EQ(r.records("stop_sounds").size(), 1u);
  EXPECT_EQ(r.records("stop_sounds")[0]["frame"], c.release);
}

INSTANTIATE_TEST_SUITE_P(
    Taps, BlendTaps,
    ::testing::Values(
        BlendTapCase{"picture_after_the_a", "obj_spelling_obj_cat", 260,
                     {{228, "snd_letter_sound_c"}, {258, "snd_letter_sound_a"}, {270, "snd_cat"}}},
        BlendTapCase{"picture_before_the_word", "obj_spelling_obj_cat", 300,
                     {{228, "snd_letter_sound_c"}, {258, "snd_letter_sound_a"}, {288, "snd_letter_sound_t"},
                      {310, "snd_cat"}}},
        BlendTapCase{"speaker_after_the_c", kWordTileKind, 240, {{228, "snd_letter_sound_c"}, {250, "snd_cat"}}},
        BlendTapCase{"picture_after_the_blend", "obj_spelling_obj_cat", 350,
                     {{228, "snd_letter_sound_c"}, {258, "snd_letter_sound_a"}, {288, "snd_letter_sound_t"},
                      {333, "snd_cat"}, {360, "snd_cat"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A press on a letter tile says what the letters are set to, at priority 0,
// the setting read at the press.
TEST(LetterSounds, APressSaysTheLettersSetting) {
  ts::test::Run r(spelling_app(), kCatRoom);
  r.frames(400);
  const auto press_c = [&r] { r.script("pointer 560 860\ndown\nframes 1\nup\nframes 60"); };
  set_letter_sounds(r, true);
  press_c();
  set_letter_sounds(r, false);
  press_c();
  std::vector<std::string> pressed;
  for (const auto& s : r.records("sound"))
    if (s["priority"] == 0) pressed.push_back(s["sound"]);
  EXPECT_EQ(pressed, (std::vector<std::string>{"snd_letter_sound_c", "snd_alphabet_c"}));
}

}  // namespace
}  // namespace ts::test
