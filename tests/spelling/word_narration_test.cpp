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
  for (const WordEntry& row : word_table(spelling_app().content)) {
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

// The picture and the speaker (the word tile) answer a tap alike: every
// sound stops and the word comes 10 frames later, each tap restarting the
// countdown. The speaker can be tapped only once it has popped in far enough
// to be seen (it grows in frames 202 to 268 and first speaks in frame 228).
struct WordTapCase {
  const char* name;
  const char* kind;
  std::vector<long> releases;  // frames in which the finger comes up over it
  Frames stops;
  Frames words;  // frames of the room's word, up to frame 400
};

constexpr const char* kPicture = "obj_spelling_obj_cat";

class WordTaps : public ::testing::TestWithParam<WordTapCase> {};

TEST_P(WordTaps, EachTapStopsAllSoundsAndTheLastIsAnswered) {
  const WordTapCase& c = GetParam();
  ts::test::Run r(spelling_app(), kCatRoom);
  for (long release : c.releases) {
    // `tap` presses in the next frame and releases in the one after it.
    const long wait = release - 2 - r.world().frame();
    if (wait > 0) r.frames(wait);
    r.script(std::string("tap ") + c.kind);
    ASSERT_EQ(r.world().frame(), release);
  }
  r.frames(400 - r.world().frame());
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
    Taps, WordTaps,
    ::testing::Values(WordTapCase{"none", kPicture, {}, {}, {15, 228}},
                      WordTapCase{"picture_in_frame_12", kPicture, {12}, {12}, {22, 228}},
                      WordTapCase{"picture_three_4_frames_apart", kPicture, {40, 44, 48}, {40, 44, 48}, {15, 58, 228}},
                      WordTapCase{"picture_while_a_letter_is_said", kPicture, {35}, {35}, {15, 45, 228}},
                      WordTapCase{"speaker_once_grown", kWordTileKind, {310}, {310}, {15, 228, 320}},
                      WordTapCase{"speaker_three_4_frames_apart", kWordTileKind, {310, 314, 318}, {310, 314, 318},
                                  {15, 228, 328}},
                      WordTapCase{"speaker_cutting_off_its_own_first_word", kWordTileKind, {232}, {232},
                                  {15, 228, 242}}),
    [](const auto& info) { return std::string(info.param.name); });

// The speaker wiggles from the tap that finds it at rest, two stretch cycles
// (40 steps, the release's frame the first), and taps meanwhile only restart
// the word's countdown. A stroke that began elsewhere and is let go over it
// is no tap: nothing stops, nothing is said, nothing wiggles.
TEST(WordTile, WigglesOnTheFirstTapAndIgnoresAStrokeFromElsewhere) {
  ts::test::Run r(spelling_app(), kCatRoom);
  r.frames(300);
  r.script("pointer 960 400\ndown\nframes 1\npointer 1160 630\nframes 1\npointer 1360 860\nframes 1\nup\nframes 20");
  auto& tile = dynamic_cast<WordTile&>(*members(r.world()).at(3));
  EXPECT_TRUE(r.records("stop_sounds").empty());
  EXPECT_EQ(r.sound_frames("snd_cat"), (Frames{15, 228}));
  EXPECT_EQ(tile.wiggle.wiggle, 0);

  r.script("tap obj_spell_obj_alpha_audio");
  const long first = r.world().frame();
  EXPECT_EQ(tile.wiggle.wiggle, 1);
  r.frames(4);
  r.script("tap obj_spell_obj_alpha_audio");  // released in frame first + 6
  r.frames(first + 38 - r.world().frame());
  EXPECT_EQ(tile.wiggle.wiggle, 1);
  r.frames(1);
  EXPECT_EQ(tile.wiggle.wiggle, 0);
  EXPECT_EQ(tile.xscale, 1.0);
  EXPECT_EQ(tile.yscale, 1.0);
  r.frames(20);
  EXPECT_EQ(r.sound_frames("snd_cat"), (Frames{15, 228, first + 16}));
}

// The picture and the speaker take a release as a tap only when the press
// began on them: a stroke from another piece or the background let go over
// one of them stops nothing and says nothing, while a press that slid a
// little on the piece and was let go there is a tap. In the cat room the
// picture stands at (960, 400), the speaker at (1360, 860), the t at (1080, 860).
struct StrokeCase {
  const char* name;
  double from_x, from_y, to_x, to_y;
  bool tap;
};

class StrokeOntoAWordPiece : public ::testing::TestWithParam<StrokeCase> {};

TEST_P(StrokeOntoAWordPiece, IsATapOnlyWhenThePressBeganOnIt) {
  const StrokeCase& c = GetParam();
  ts::test::Run r(spelling_app(), kCatRoom);
  r.frames(300);
  const double mid_x = (c.from_x + c.to_x) / 2, mid_y = (c.from_y + c.to_y) / 2;
  r.script("pointer " + std::to_string(c.from_x) + " " + std::to_string(c.from_y) + "\ndown\nframes 1\npointer " +
           std::to_string(mid_x) + " " + std::to_string(mid_y) + "\nframes 1\npointer " + std::to_string(c.to_x) +
           " " + std::to_string(c.to_y) + "\nframes 1\nup\nframes 1");
  const long release = r.world().frame();
  r.frames(20);
  Frames stops;
  for (const auto& s : r.records("stop_sounds")) stops.push_back(s["frame"]);
  EXPECT_EQ(stops, c.tap ? Frames{release} : Frames{});
  EXPECT_EQ(r.sound_frames("snd_cat"), c.tap ? (Frames{15, 228, release + 10}) : (Frames{15, 228}));
}

INSTANTIATE_TEST_SUITE_P(
    Strokes, StrokeOntoAWordPiece,
    ::testing::Values(StrokeCase{"from_the_speaker_onto_the_picture", 1360, 860, 960, 400, false},
                      StrokeCase{"from_a_letter_onto_the_picture", 1080, 860, 900, 450, false},
                      StrokeCase{"from_the_background_onto_the_picture", 300, 500, 960, 400, false},
                      StrokeCase{"from_the_picture_onto_the_speaker", 960, 400, 1360, 860, false},
                      StrokeCase{"from_the_background_onto_the_speaker", 1600, 500, 1360, 860, false},
                      StrokeCase{"on_the_picture_sliding_within_it", 900, 350, 1000, 450, true},
                      StrokeCase{"on_the_speaker_sliding_within_it", 1340, 840, 1380, 880, true}),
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
