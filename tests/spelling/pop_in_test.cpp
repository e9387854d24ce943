// The pop-in sequence through the real world, frame by frame: who grows in
// which frame, the clamp to exactly 1, and when the members stop.
#include <gtest/gtest.h>

#include "spelling_rooms.hpp"

namespace ts::test {
namespace {

struct SequenceCase {
  const char* room;
  int members;
};

class PopInSequence : public ::testing::TestWithParam<SequenceCase> {};

// Member k grows in frames 67k+1 to 67k+67 (instance order is step order),
// is exactly 1 from its 67th growing frame on, and every member has stopped
// by frame 67n+1.
TEST_P(PopInSequence, MembersGrowOneAfterAnotherAndStop) {
  const SequenceCase c = GetParam();
  ts::test::Run r(spelling_app(), c.room);
  ASSERT_EQ(static_cast<int>(members(r.world()).size()), c.members);
  const long last = 67L * c.members + 1;
  for (long frame = 1; frame <= last + 5; ++frame) {
    r.frames(1);
    const std::vector<PopIn*> m = members(r.world());
    for (int k = 0; k < c.members; ++k) {
      SCOPED_TRACE("frame " + std::to_string(frame) + ", member " + std::to_string(k));
      const long first_growing = 67L * k + 1, full = 67L * k + 67;
      const PopIn::Step step = m[k]->last_step();
      const bool grows = step == PopIn::Step::Grew || step == PopIn::Step::Filled;
      EXPECT_EQ(grows, frame >= first_growing && frame <= full);
      EXPECT_EQ(step == PopIn::Step::Filled, frame == full);
      EXPECT_EQ(m[k]->xscale, m[k]->yscale);
      EXPECT_LE(m[k]->xscale, 1.0);
      if (frame >= full) {
        EXPECT_EQ(m[k]->xscale, 1.0);
      }
      if (frame < first_growing) {
        EXPECT_EQ(m[k]->xscale, 0.0);
      }
      if (frame == first_growing + 65) {
        EXPECT_NEAR(m[k]->xscale, 0.99, 1e-9);
      }
      if (frame >= last) {
        EXPECT_EQ(m[k]->run, 0);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Rooms, PopInSequence,
                         ::testing::Values(SequenceCase{kSingleTileRoom, 1}, SequenceCase{kCatRoom, 4}));

// A single member sees itself full in frame 68 and stops there.
TEST(PopIn, SingleMemberStopsInFrame68) {
  ts::test::Run r(spelling_app(), kSingleTileRoom);
  r.frames(67);
  PopIn& only = *members(r.world()).at(0);
  EXPECT_EQ(only.run, 1);
  EXPECT_EQ(only.last_step(), PopIn::Step::Filled);
  r.frames(1);
  EXPECT_EQ(only.run, 0);
  EXPECT_EQ(only.last_step(), PopIn::Step::Finished);
}

TEST(PopIn, RoomWithoutMembersDoesNothing) {
  ts::test::Run r(spelling_app(), kEmptyRoom);
  r.frames(300);
  EXPECT_TRUE(members(r.world()).empty());
  EXPECT_TRUE(r.records("sound").empty());
}

// Each member keeps its own place in the sequence: once all are full, every
// member has walked its `v` to the last index.
TEST(PopIn, EveryMemberWalksToTheLastIndex) {
  ts::test::Run r(spelling_app(), kCatRoom);
  r.frames(300);
  for (PopIn* m : members(r.world())) EXPECT_EQ(m->v, 3);
}

}  // namespace
}  // namespace ts::test
