// A child's hand in the tracing rooms, through the real world: traces off the
// centre line, drifting, lifting and starting again complete a room; tracing
// backwards or leaving out a stroke does not. Each stroke's first star waits
// until the child begins that stroke, in every room.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/world.hpp"
#include "support/harness.hpp"
#include "tracing/star.hpp"
#include "tracing/trace_paths.hpp"

namespace ts {
namespace {

using test::Stroke;

// A few rooms of each section: straight sticks, sharp corners, round
// strokes, strokes that start on others, several digits, a dot.
const std::vector<std::string> kSampleRooms = {
    "rm_numbers_04", "rm_numbers_08", "rm_numbers_17", "rm_numbers_42", "rm_numbers_100",
    "rm_alphabet_caps_a", "rm_alphabet_caps_e", "rm_alphabet_caps_m", "rm_alphabet_caps_s", "rm_alphabet_caps_w",
    "rm_alphabet_small_a", "rm_alphabet_small_h", "rm_alphabet_small_j", "rm_alphabet_small_k", "rm_alphabet_small_z"};

// Traces each stroke as `hand` makes it (an empty stroke is left out), lifts
// the finger and lets the room run on. Whether the room became traced.
bool traced_by(const std::string& room, const std::function<std::vector<Stroke>(const Stroke&, size_t)>& hand) {
  test::Run run(room);
  run.frames(1);
  const auto& strokes = test::tracing_paths().at(room);
  for (size_t i = 0; i < strokes.size(); ++i)
    for (const Stroke& part : hand(strokes[i], i))
      if (!part.empty()) run.script(test::trace_script(part));
  // Stars still falling hold completion back.
  for (int i = 0; i < 400 && run.world().global("traced") == 0; ++i) run.frames(1);
  return run.world().global("traced") == 1;
}

struct HandCase {
  const char* name;
  std::function<std::vector<Stroke>(const Stroke&, size_t)> hand;
  bool completes;
};

// The stroke split at its middle: traced to there, the finger lifted, and
// pressed again a little way back.
std::vector<Stroke> lifted_halfway(const Stroke& s) {
  if (s.size() < 4) return {s};
  const size_t mid = s.size() / 2;
  return {Stroke(s.begin(), s.begin() + static_cast<long>(mid) + 1),
          Stroke(s.begin() + static_cast<long>(mid > 6 ? mid - 6 : 0), s.end())};
}

const std::vector<HandCase> kHands = {
    {"on the centre line", [](const Stroke& s, size_t) { return std::vector<Stroke>{s}; }, true},
    {"45 px to the left", [](const Stroke& s, size_t) { return std::vector<Stroke>{test::offset_stroke(s, 45)}; }, true},
    {"45 px to the right", [](const Stroke& s, size_t) { return std::vector<Stroke>{test::offset_stroke(s, -45)}; }, true},
    {"lifted halfway and started again", [](const Stroke& s, size_t) { return lifted_halfway(s); }, true},
    {"45 px off and lifted halfway",
     [](const Stroke& s, size_t) { return lifted_halfway(test::offset_stroke(s, 45)); }, true},
    {"every stroke backwards", [](const Stroke& s, size_t) { return std::vector<Stroke>{test::reversed(s)}; }, false},
    {"backwards 45 px off",
     [](const Stroke& s, size_t) { return std::vector<Stroke>{test::reversed(test::offset_stroke(s, -45))}; }, false},
};

TEST(ChildTraces, HandsOnTheRoadCompleteAndWrongOnesDoNot) {
  for (const HandCase& hand : kHands) {
    for (const std::string& room : kSampleRooms) {
      SCOPED_TRACE(std::string(hand.name) + " in " + room);
      EXPECT_EQ(traced_by(room, hand.hand), hand.completes);
    }
  }
}

TEST(ChildTraces, LeavingOutAnyStrokeTracedOffTheLineLeavesTheRoomUnfinished) {
  for (const std::string& room : kSampleRooms) {
    const size_t n = test::tracing_paths().at(room).size();
    for (size_t skip = 0; skip < n; ++skip) {
      SCOPED_TRACE(room + " without stroke " + std::to_string(skip));
      EXPECT_FALSE(traced_by(room, [&](const Stroke& s, size_t i) {
        return std::vector<Stroke>{i == skip ? Stroke{} : test::offset_stroke(s, -45)};
      }));
    }
  }
}

TEST(ChildTraces, ASmoothlyDriftingHandCompletesNineRunsInTen) {
  // Sideways drift with a standard deviation of 20 px and a correlation
  // length of 80 px; ten fixed seeds per room.
  for (const std::string& room : kSampleRooms) {
    int completed = 0;
    for (unsigned seed = 1; seed <= 10; ++seed)
      completed += traced_by(room, [&](const Stroke& s, size_t i) {
        return std::vector<Stroke>{test::drifting_stroke(s, 20, 80, seed * 100 + static_cast<unsigned>(i))};
      });
    EXPECT_GE(completed, 9) << room;
  }
}

// The chains' first stars and the stroke each one marks: the first stroke,
// in writing order, on whose path it lies.
struct FirstStar {
  int id;
  size_t stroke;
};

std::vector<FirstStar> first_stars(World& world, const std::vector<Stroke>& strokes) {
  std::vector<FirstStar> out;
  for (const char* kind : {"obj_star", "obj_star_side_1", "obj_third_star"}) {
    for (int k = 0; k < world.count(kind); ++k) {
      const Instance* star = world.find(kind, k);
      size_t owner = strokes.size();
      for (size_t s = 0; s < strokes.size() && owner == strokes.size(); ++s)
        if (test::distance_to_stroke({star->x, star->y}, strokes[s]) < 2) owner = s;
      EXPECT_LT(owner, strokes.size()) << kind << " lies on no stroke";
      out.push_back({star->id(), owner});
    }
  }
  return out;
}

bool waiting(World& world, int id) {
  for (const Instance* i : world.instances())
    if (i->id() == id) return static_cast<const tracing::Star*>(i)->state == 0;
  return false;
}

TEST(ChildTraces, EveryStrokesFirstStarWaitsUntilTheChildBeginsThatStroke) {
  // In every room, the strokes traced in writing order on the centre line
  // and 45 px to either side: no first star bursts before its own stroke.
  for (double offset : {0.0, 45.0, -45.0}) {
    for (const std::string& room : test::tracing_rooms()) {
      SCOPED_TRACE(room + " traced " + std::to_string(offset) + " px off");
      test::Run run(room);
      run.frames(1);
      const auto& strokes = test::tracing_paths().at(room);
      const std::vector<FirstStar> stars = first_stars(run.world(), strokes);
      for (size_t s = 0; s < strokes.size(); ++s) {
        for (const FirstStar& star : stars) {
          if (star.stroke >= s) {
            EXPECT_TRUE(waiting(run.world(), star.id)) << "before stroke " << s;
          }
        }
        run.script(test::trace_script(offset == 0 ? strokes[s] : test::offset_stroke(strokes[s], offset)));
      }
    }
  }
}

}  // namespace
}  // namespace ts
