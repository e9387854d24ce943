// When the pieces of a spelling room speak: the picture, the letters as they
// pop in, the word tile, and the picture's answer to taps.
#include <gtest/gtest.h>

#include "spelling/word_tile.hpp"
#include "spelling/words.hpp"
#include "spelling_rooms.hpp"

namespace ts::test {
namespace {

using Frames = std::vector<long>;

TEST(WordNarration, PictureThenLettersThenWord) {
  ts::test::Run r(spelling_app(), kCatRoom);
  r.frames(300);
  EXPECT_EQ(r.sound_frames("snd_cat"), (Frames{15, 228}));
  EXPECT_EQ(r.sound_frames("snd_alphabet_c"), Frames{34});
  EXPECT_EQ(r.sound_frames("snd_alphabet_a"), Frames{101});
  EXPECT_EQ(r.sound_frames("snd_alphabet_t"), Frames{168});
  for (const auto& s : r.records("sound")) EXPECT_EQ(s["priority"], 1) << s;
}

// Every spelling room: its picture says the room's word in frame 15, its
// three letter tiles say the word's letters in order, and its word tile
// says the word in frame 228.
TEST(WordNarration, EveryRoomSaysItsWordAndLetters) {
  for (const WordEntry& row : word_table()) {
    SCOPED_TRACE(row.room);
    ts::test::Run r(spelling_app(), row.room);
    r.frames(240);
    EXPECT_EQ(r.sound_frames(row.sound), (Frames{15, 228}));
    Frames letters;
    std::string said;
    for (const auto& s : r.records("sound")) {
      const std::string name = s["sound"];
      if (name.rfind("snd_alphabet_", 0) == 0) {
        said += name.back();
        letters.push_back(s["frame"]);
      }
    }
    EXPECT_EQ(said, row.word);
    EXPECT_EQ(letters, (Frames{34, 101, 168}));
  }
}

TEST(WordNarration, WordTileOutsideTheTableStaysSilent) {
  ts::test::Run r(spelling_app(), kWordTileElsewhere);
  r.frames(26);
  auto& tile = dynamic_cast<WordTile&>(*members(r.world()).at(0));
  EXPECT_EQ(tile.sound_played, 0);
  r.frames(1);  // its 27th growing frame: scale 0.405
  EXPECT_EQ(tile.sound_played, 1);
  r.frames(200);
  EXPECT_TRUE(r.records("sound").empty());
}

struct PictureTapCase {
  const char* name;
  std::vector<long> releases;  // frames in which the finger comes up over the picture
  Frames stops;
  Frames words;  // frames of the picture's word, up to frame 100
};

class PictureTaps : public ::testing::TestWithParam<PictureTapCase> {};

TEST_P(PictureTaps, EachTapStopsAllSoundsAndTheLastIsAnswered) {
  const PictureTapCase& c = GetParam();
  ts::test::Run r(spelling_app(), kCatRoom);
  for (long release : c.releases) {
    // `tap` presses in the next frame and releases in the one after it.
    const long wait = release - 2 - r.world().frame();
    if (wait > 0) r.frames(wait);
    r.script("tap obj_spelling_obj_cat");
    ASSERT_EQ(r.world().frame(), release);
  }
  r.frames(100 - r.world().frame());
  Frames stops;
  for (const auto& s : r.records("stop_sounds")) stops.push_back(s["frame"]);
  EXPECT_EQ(stops, c.stops);
  EXPECT_EQ(r.sound_frames("snd_cat"), c.words);
  for (const auto& s : r.records("sound")) {
    if (s["sound"] == "snd_cat") {
      EXPECT_EQ(s["priority"], 1);
    }
  }
  // The letter cut off by a tap is not said again.
  EXPECT_EQ(r.sound_frames("snd_alphabet_c"), Frames{34});
}

INSTANTIATE_TEST_SUITE_P(
    Taps, PictureTaps,
    ::testing::Values(PictureTapCase{"none", {}, {}, {15}},
                      PictureTapCase{"in_frame_12", {12}, {12}, {22}},
                      PictureTapCase{"three_4_frames_apart", {40, 44, 48}, {40, 44, 48}, {15, 58}},
                      PictureTapCase{"while_a_letter_is_said", {35}, {35}, {15, 45}}),
    [](const auto& info) { return std::string(info.param.name); });


// Leaving a spelling room by its step buttons and coming back makes every
// piece afresh: the picture, the letters and the word tile speak again,
// timed from the new entry.
TEST(WordNarration, ComingBackStartsTheRoomAfresh) {
  ts::test::Run r(spelling_app(), kCatRoom);
  r.frames(300);
  r.script("tap obj_spelling_obj_next_button\nframes 30");
  ASSERT_EQ(r.rooms(), (std::vector<std::string>{kCatRoom, "rm_spellings_3_words_cup_obj"}));
  r.script("tap obj_spelling_obj_previous_button\nframes 30");
  const auto entries = r.records("room");
  ASSERT_EQ(entries.size(), 3u);
  ASSERT_EQ(entries[2]["room"], kCatRoom);
  const long back = entries[2]["frame"];
  r.frames(300);
  EXPECT_EQ(r.sound_frames("snd_alphabet_c"), (Frames{34, back + 34}));
  EXPECT_EQ(r.sound_frames("snd_alphabet_t"), (Frames{168, back + 168}));
  const Frames cat = r.sound_frames("snd_cat");
  EXPECT_EQ(Frames(cat.end() - 2, cat.end()), (Frames{back + 15, back + 228}));
  for (PopIn* m : members(r.world())) EXPECT_EQ(m->run, 0);
}

}  // namespace
}  // namespace ts::test
