// The spelling rooms as laid out: their pop-in members in order, their
// picture the largest thing, nothing overlapping, and the closing room.
#include <gtest/gtest.h>

#include "spelling/words.hpp"
#include "spelling_rooms.hpp"

namespace ts::test {
namespace {

bool overlap(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}
double area(const Box& b) { return (b.right - b.left) * (b.bottom - b.top); }

TEST(SpellingLayouts, LettersThenWordTileThenTheLargestPicture) {
  for (const WordEntry& row : word_table(spelling_app().content)) {
    SCOPED_TRACE(row.room);
    ts::test::Run r(spelling_app(), row.room);
    r.frames(300);  // every member popped in, at rest
    std::vector<std::string> order;
    for (PopIn* m : members(r.world())) order.push_back(m->kind().name);
    EXPECT_EQ(order, (std::vector<std::string>{"obj_spell_obj_alpha_" + row.word.substr(0, 1),
                                               "obj_spell_obj_alpha_" + row.word.substr(1, 1),
                                               "obj_spell_obj_alpha_" + row.word.substr(2, 1),
                                               "obj_spell_obj_alpha_audio"}));
    ASSERT_EQ(r.world().count(row.picture_kind), 1);
    const Box picture = *r.world().find(row.picture_kind, 0)->bbox();
    const std::vector<Instance*> all = r.world().instances();
    for (size_t i = 0; i < all.size(); ++i) {
      const auto a = all[i]->bbox();
      if (!a) continue;
      SCOPED_TRACE(all[i]->kind().name);
      EXPECT_GE(a->left, 0);
      EXPECT_GE(a->top, 0);
      EXPECT_LE(a->right, r.world().room_width());
      EXPECT_LE(a->bottom, r.world().room_height());
      EXPECT_GE(a->right - a->left, 160);
      EXPECT_GE(a->bottom - a->top, 160);
      if (all[i]->kind().name != row.picture_kind) {
        EXPECT_LT(area(*a), area(picture));
      }
      for (size_t j = i + 1; j < all.size(); ++j) {
        const auto b = all[j]->bbox();
        if (b) {
          EXPECT_FALSE(overlap(*a, *b)) << all[j]->kind().name;
        }
      }
    }
  }
}

// The closing room is a tracing room with nothing to trace, around the
// picture of every word; it holds no piece that speaks.
TEST(SpellingLayouts, ClosingRoomIsATraceWithNothingToTrace) {
  ts::test::Run r(spelling_app(), "rm_spellings_3_words_van");
  EXPECT_EQ(r.world().count("obj_tracer"), 1);
  EXPECT_EQ(r.world().count("obj_particles"), 1);
  EXPECT_EQ(r.world().count("obj_spell_finale"), 1);
  EXPECT_EQ(r.world().count(kPopInKind), 0);
  for (const char* checkpoint : {"obj_dot", "obj_star", "obj_star_side_1", "obj_third_star"})
    EXPECT_EQ(r.world().count(checkpoint), 0) << checkpoint;
}

// With nothing to trace, the closing room is complete in its first step and
// celebrates at once; its Next goes round to the first word.
TEST(SpellingLayouts, ClosingRoomCelebratesAtOnceAndNextGoesToTheFirstWord) {
  ts::test::Run r(spelling_app(), "rm_spellings_3_words_van");
  r.frames(1);
  EXPECT_EQ(r.world().global("traced"), 1);
  r.frames(99);
  EXPECT_FALSE(r.sound_frames("snd_yeah").empty());
  ASSERT_EQ(r.world().count("obj_button"), 1);
  r.script("tap obj_button\nframes 30");
  EXPECT_EQ(r.rooms(), (std::vector<std::string>{"rm_spellings_3_words_van", "rm_spellings_3_words_ant_obj"}));
}

}  // namespace
}  // namespace ts::test
