// The judge of written glyphs and the trace step's road, on the rooms'
// own stroke data: what a child writes well is accepted wherever and however
// big it is written; a mirrored or turned-round glyph, a stroke the wrong way
// (when the way counts), strokes out of order (when order counts), a missing
// stroke, a scribble and a block are not.
#include "tracing/judge.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "support/child_hands.hpp"
#include "tracing/trace_paths.hpp"

namespace ts::tracing {
namespace {

using test::Stroke;
using Strokes = std::vector<Stroke>;

// Hands back a reference into the shared path table, so a case that changes strokes copies them
// into its own Strokes first, as the i and H rows do.
const Strokes& glyph(const std::string& room) { return test::tracing_paths().at(room); }

// The strokes moved, scaled about the glyph's centre and turned (degrees).
Strokes placed(const Strokes& strokes, double dx, double dy, double scale, double turn) {
  // The centre is the mean of all points of all strokes, not the middle of the bounding box, so a
  // stroke with more points pulls it harder. The whole glyph turns and scales about this one
  // centre, which keeps its strokes in place relative to each other.
  double cx = 0, cy = 0, n = 0;
  for (const Stroke& s : strokes)
    for (Vec2 p : s) cx += p.x, cy += p.y, ++n;
  cx /= n;
  cy /= n;
  const double a = turn * std::numbers::pi / 180;
  Strokes out;
  for (const Stroke& s : strokes) {
    Stroke t;
    for (Vec2 p : s) {
      // Scaling comes first, then the turn, then the shift, so dx and dy are canvas pixels that
      // neither scale nor turn alters. For the big g (80, 60, 1.4, 10 degrees) a point 100 px
      // right of the centre becomes 140 px, turns to about (137.9, 24.3) and lands about (217.9,
      // 84.3) from the old centre.
      const double x = (p.x - cx) * scale, y = (p.y - cy) * scale;
      t.push_back({cx + dx + x * std::cos(a) - y * std::sin(a), cy + dy + x * std::sin(a) + y * std::cos(a)});
    }
    out.push_back(t);
  }
  return out;
}

// Each stroke as a finger writes it: its positions a frame, 10 px apart.
Strokes written(const Strokes& strokes) {
  Strokes out;
  for (const Stroke& s : strokes) out.push_back(test::frames_along(s, 10));
  return out;
}

// One row of the table: a writing, the glyph it is judged against and the verdict expected. The
// writing is a function rather than ready strokes, so the path data is read when the test runs and
// not while the namespace-scope table is being built.
struct WritingCase {
  const char* name;
  const char* room;  // the glyph judged
  std::function<Strokes()> writing;
  JudgeRules rules;
  bool accepted;
  // An index into the strokes of the judged glyph, not of the writing. The two differ when a
  // stroke is missing or split by a lift.
  int hint = -1;  // the stroke named when not accepted (-1: any)
};

// The first flag makes the way of each stroke count, the second the order of the strokes. kOrder
// sets both, so a row under it needs the right way as well as the right order.
const JudgeRules kDirection{true, false};
const JudgeRules kFree{false, false};
const JudgeRules kOrder{true, true};

// Works on its own copy, and i must be a valid index, since erasing at the end is undefined. Later
// strokes move down one place: E without stroke 2 has its old stroke 3, if any, at index 2, while
// the expected hint still means stroke 2 of the full glyph.
Strokes without(Strokes s, std::size_t i) {
  s.erase(s.begin() + static_cast<long>(i));
  return s;
}

// Turns the points of stroke i round but leaves the stroke at its place in the list, so only the
// way is wrong and never the order.
Strokes reversed_stroke(Strokes s, std::size_t i) {
  s[i] = test::reversed(s[i]);
  return s;
}

// The counterpart of reversed_stroke: the strokes change places but each keeps its own way, so the
// order rule is tested by itself.
Strokes in_reverse_order(Strokes s) { return Strokes(s.rbegin(), s.rend()); }

// Every stroke lifted at its middle and taken up again 20 px back.
Strokes lifted(const Strokes& strokes) {
  Strokes out;
  for (const Stroke& s : written(strokes)) {
    // Strokes of fewer than six points, such as a dot may be, stay whole, so that both parts of a
    // split stroke have several points.
    if (s.size() < 6) {
      out.push_back(s);
      continue;
    }
    // With 11 points mid is 5: the first part takes points 0 to 5 and the second 3 to 10. Points
    // 3, 4 and 5 are thus written twice, and going back two steps of 10 px gives the 20 px. The
    // writing then has more strokes than the glyph, yet must still be accepted, even when order
    // counts.
    const long mid = static_cast<long>(s.size() / 2);
    out.emplace_back(s.begin(), s.begin() + mid + 1);
    out.emplace_back(s.begin() + mid - 2, s.end());
  }
  return out;
}

// What the child wrote for `room`: the strokes of `other`, placed where the
// glyph is shown.
std::function<Strokes()> instead(const char* other) {
  // The lambda keeps only the pointer, which must outlive the table; the string literals passed in
  // the rows do.
  return [other] { return written(glyph(other)); };
}

// The rows for N, S, J and 3 turned over use kFree, so their rejection has to come from the shape
// and cannot lean on the way or order of strokes. X is the opposite check: its mirror image is
// still an X and passes even with the way counting.
const std::vector<WritingCase> kWritings = {
    {"A where it is shown", "rm_alphabet_caps_a", [] { return written(glyph("rm_alphabet_caps_a")); }, kDirection, true},
    {"A small in a corner", "rm_alphabet_caps_a",
     [] { return written(placed(glyph("rm_alphabet_caps_a"), -500, -230, 0.6, 0)); }, kDirection, true},
    {"g big and turned", "rm_alphabet_small_g",
     [] { return written(placed(glyph("rm_alphabet_small_g"), 80, 60, 1.4, 10)); }, kDirection, true},
    {"42 turned the other way", "rm_numbers_42",
     [] { return written(placed(glyph("rm_numbers_42"), 0, 100, 0.8, -10)); }, kDirection, true},
    {"i with its dot a little off", "rm_alphabet_small_i",
     [] {
       // Stroke 1 is the dot. Its first point moves 25 px across and 20 px the other way on y,
       // about 32 px in all, while the stem stays where it was.
       Strokes s = glyph("rm_alphabet_small_i");
       s[1][0].x += 25;
       s[1][0].y -= 20;
       return written(s);
     },
     kDirection, true},
    {"d written for b", "rm_alphabet_small_b", instead("rm_alphabet_small_d"), kDirection, false},
    {"b written for d", "rm_alphabet_small_d", instead("rm_alphabet_small_b"), kDirection, false},
    {"q written for p", "rm_alphabet_small_p", instead("rm_alphabet_small_q"), kDirection, false},
    {"p written for q", "rm_alphabet_small_q", instead("rm_alphabet_small_p"), kDirection, false},
    {"u written for n", "rm_alphabet_small_n", instead("rm_alphabet_small_u"), kDirection, false},
    {"n written for u", "rm_alphabet_small_u", instead("rm_alphabet_small_n"), kDirection, false},
    {"9 written for 6", "rm_numbers_06", instead("rm_numbers_09"), kDirection, false},
    {"6 written for 9", "rm_numbers_09", instead("rm_numbers_06"), kDirection, false},
    {"W written for M", "rm_alphabet_caps_m", instead("rm_alphabet_caps_w"), kDirection, false},
    {"M written for W", "rm_alphabet_caps_w", instead("rm_alphabet_caps_m"), kDirection, false},
    {"d written for a", "rm_alphabet_small_a", instead("rm_alphabet_small_d"), kFree, false},
    {"N turned over left to right", "rm_alphabet_caps_n", [] { return written(test::mirrored(glyph("rm_alphabet_caps_n"))); },
     kFree, false},
    {"S turned over", "rm_alphabet_caps_s", [] { return written(test::mirrored(glyph("rm_alphabet_caps_s"))); }, kFree,
     false},
    {"J turned over", "rm_alphabet_caps_j", [] { return written(test::mirrored(glyph("rm_alphabet_caps_j"))); }, kFree,
     false},
    {"3 turned over", "rm_numbers_03", [] { return written(test::mirrored(glyph("rm_numbers_03"))); }, kFree, false},
    {"X turned over, the same X", "rm_alphabet_caps_x",
     [] { return written(test::mirrored(glyph("rm_alphabet_caps_x"))); }, kDirection, true},
    {"24 written for 42", "rm_numbers_42", instead("rm_numbers_24"), kFree, false},
    {"L's stroke backwards, the way counting", "rm_alphabet_caps_l",
     [] { return written(reversed_stroke(glyph("rm_alphabet_caps_l"), 0)); }, kDirection, false, 0},
    {"L's stroke backwards, the way not counting", "rm_alphabet_caps_l",
     [] { return written(reversed_stroke(glyph("rm_alphabet_caps_l"), 0)); }, kFree, true},
    {"E's middle bar backwards, the way counting", "rm_alphabet_caps_e",
     [] { return written(reversed_stroke(glyph("rm_alphabet_caps_e"), 2)); }, kDirection, false, 2},
    {"O round the other way, the way counting", "rm_alphabet_caps_o",
     [] { return written(reversed_stroke(glyph("rm_alphabet_caps_o"), 0)); }, kDirection, false, 0},
    {"O begun a quarter round from its top", "rm_alphabet_caps_o",
     [] {
       // Starts the loop a quarter of the way along and joins the skipped part on at the end. With
       // 41 points it takes 10 to 40, then 1 to 10, so it again has 41 and ends where it began.
       // Point 0 is left out because a closed loop already has that place as its last point.
       const Stroke& o = glyph("rm_alphabet_caps_o")[0];
       const std::size_t quarter = o.size() / 4;
       Stroke begun(o.begin() + static_cast<long>(quarter), o.end());
       begun.insert(begun.end(), o.begin() + 1, o.begin() + static_cast<long>(quarter) + 1);
       return written({begun});
     },
     kDirection, true},
    {"O round the other way, the way not counting", "rm_alphabet_caps_o",
     [] { return written(reversed_stroke(glyph("rm_alphabet_caps_o"), 0)); }, kFree, true},
    {"A's strokes last to first, order not counting", "rm_alphabet_caps_a",
     [] { return written(in_reverse_order(glyph("rm_alphabet_caps_a"))); }, kDirection, true},
    {"A's strokes last to first, order counting", "rm_alphabet_caps_a",
     [] { return written(in_reverse_order(glyph("rm_alphabet_caps_a"))); }, kOrder, false},
    {"t's bar first, order counting", "rm_alphabet_small_t",
     [] { return written(in_reverse_order(glyph("rm_alphabet_small_t"))); }, kOrder, false},
    {"E in writing order, order counting", "rm_alphabet_caps_e", [] { return written(glyph("rm_alphabet_caps_e")); },
     kOrder, true},
    {"E without its middle bar", "rm_alphabet_caps_e", [] { return written(without(glyph("rm_alphabet_caps_e"), 2)); },
     kDirection, false, 2},
    {"t without its bar", "rm_alphabet_small_t", [] { return written(without(glyph("rm_alphabet_small_t"), 1)); },
     kFree, false, 1},
    {"i without its dot", "rm_alphabet_small_i", [] { return written(without(glyph("rm_alphabet_small_i"), 1)); },
     kDirection, false, 1},
    {"H without its first stick, a stroke written twice instead", "rm_alphabet_caps_h",
     [] {
       // The number of strokes stays right, so counting them cannot reveal the mistake; the judge
       // has to notice that nothing covers stroke 0.
       Strokes s = glyph("rm_alphabet_caps_h");
       s[0] = s[1];
       return written(s);
     },
     kFree, false, 0},
    {"B lifted mid-stroke", "rm_alphabet_caps_b", [] { return lifted(glyph("rm_alphabet_caps_b")); }, kDirection, true},
    {"8 lifted mid-stroke, order counting", "rm_numbers_08", [] { return lifted(glyph("rm_numbers_08")); }, kOrder, true},
    {"m lifted mid-stroke", "rm_alphabet_small_m", [] { return lifted(glyph("rm_alphabet_small_m")); }, kFree, true},
    {"a scribble over B", "rm_alphabet_caps_b", [] { return test::scribble(glyph("rm_alphabet_caps_b"), 2, 7); },
     kFree, false},
    {"a block over B", "rm_alphabet_caps_b", [] { return test::block(glyph("rm_alphabet_caps_b"), 2, 7); }, kFree,
     false},
    {"a scribble over 8", "rm_numbers_08", [] { return test::scribble(glyph("rm_numbers_08"), 1, 3); }, kFree, false},
    {"a block over 1", "rm_numbers_01", [] { return test::block(glyph("rm_numbers_01"), 1, 5); }, kFree, false},
};

TEST(Judge, WritingsAreJudgedByShapeWayAndOrder) {
  for (const WritingCase& c : kWritings) {
    SCOPED_TRACE(c.name);
    const Judgement j = judge_writing(glyph(c.room), c.writing(), c.rules);
    EXPECT_EQ(j.accepted, c.accepted) << "score " << j.score;
    EXPECT_GE(j.score, 0);
    EXPECT_LE(j.score, 1);
    // Ties the verdict to the score for every row: exactly 0.5 is still accepted, and no rejection
    // may carry a score that high.
    EXPECT_EQ(j.accepted, j.score >= 0.5) << j.score;
    if (c.accepted) {
      EXPECT_EQ(j.hint_stroke, -1);
    } else {
      // A rejection must name a stroke that exists in the glyph, even when the row does not care
      // which; only rows with a hint of 0 or more pin it down.
      EXPECT_GE(j.hint_stroke, 0);
      EXPECT_LT(j.hint_stroke, static_cast<int>(glyph(c.room).size()));
      if (c.hint >= 0) {
        EXPECT_EQ(j.hint_stroke, c.hint);
      }
    }
  }
}

TEST(Judge, NothingWrittenTooMuchOrNoPlaceIsRejectedNamingTheFirstStroke) {
  const Strokes& a = glyph("rm_alphabet_caps_a");
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  // In turn: no strokes, one stroke without points, forty copies of a short stroke, and positions
  // that are not finite. None can be matched to a part of the A, yet each must still yield a
  // usable stroke index, here 0.
  for (const Strokes& w : {Strokes{}, Strokes{Stroke{}}, Strokes(40, Stroke{{100, 100}, {110, 100}}),
                           Strokes{Stroke{{nan, 3}, {inf, -inf}}}}) {
    const Judgement j = judge_writing(a, w, {});
    EXPECT_FALSE(j.accepted);
    EXPECT_EQ(j.hint_stroke, 0);
  }
}

// Compares scores only, so the judge's tolerances can be retuned without touching this test as
// long as exact, drifted and wrong letter keep their ranking.
TEST(Judge, AWritingMatchesBetterTheCloserItComes) {
  const Strokes& s = glyph("rm_alphabet_small_s");
  const double exact = judge_writing(s, written(s), {}).score;
  Strokes off = written(s);
  for (Stroke& st : off) st = test::drifting_stroke(st, 25, 80, 3);
  const double drifted = judge_writing(s, off, {}).score;
  EXPECT_GT(exact, drifted);
  EXPECT_GT(drifted, judge_writing(s, written(glyph("rm_alphabet_small_z")), {}).score);
}

const StrokePaths& all_paths() {
  // Loaded once, on the first call, and kept until the program ends. The rival lists hold pointers
  // that among() compares by address, so both sides must come from this same table; a second copy
  // would never match.
  static const StrokePaths paths = StrokePaths::load(std::string(TRACESPELL_TEST_ASSETS) + "/data/tracing_paths.txt");
  return paths;
}

bool among(const std::vector<const std::vector<StrokePath>*>& rivals, const std::string& room) {
  const auto* strokes = all_paths().find(room);
  return std::find(rivals.begin(), rivals.end(), strokes) != rivals.end();
}

TEST(Judge, AGlyphWrittenLikeARivalIsTakenForTheRivalNotAGlyphWrittenAlike) {
  const auto& two = *all_paths().find("rm_numbers_02");
  const auto rivals = rivals_of(two, all_paths());
  EXPECT_TRUE(among(rivals, "rm_alphabet_caps_z"));
  EXPECT_FALSE(among(rivals, "rm_numbers_02"));
  // Tries all nine pairs, not just each small letter with its lookalike, so a small c is also
  // checked against the capital O and the 1.
  for (const char* room : {"rm_alphabet_small_c", "rm_alphabet_small_o", "rm_alphabet_small_l"})
    for (const char* alike : {"rm_alphabet_caps_c", "rm_alphabet_caps_o", "rm_numbers_01"}) {
      SCOPED_TRACE(std::string(alike) + " for " + room);
      EXPECT_FALSE(among(rivals_of(*all_paths().find(room), all_paths()), alike));
    }
  // Each seed is used for both a Z and a 2, judged against the same rivals. This shows that the
  // rival list turns the Z away without costing a 2 from the same hand its acceptance.
  for (unsigned seed = 1; seed <= 5; ++seed) {
    SCOPED_TRACE(seed);
    const Judgement z = judge_writing(two, test::write(glyph("rm_alphabet_caps_z"), test::kMildHand, seed), {}, rivals);
    EXPECT_FALSE(z.accepted);
    EXPECT_LT(z.score, 0.5);
    EXPECT_EQ(z.hint_stroke, 0);
    EXPECT_TRUE(judge_writing(two, test::write(two, test::kMildHand, seed), {}, rivals).accepted);
  }
}

// Unlike a WritingCase, a row here names no room: paint is handed the glyph, so the same way of
// painting is tried on every room in the test.
struct TraceCase {
  const char* name;
  std::function<Strokes(const Strokes&)> paint;
  bool keeps;
};

// Applies f to the whole stroke first and then samples the result at steps of 8, so the spacing is
// that of the altered line. The parameter hides the glyph() function inside this body.
Strokes each(const Strokes& glyph, const std::function<Stroke(const Stroke&)>& f) {
  Strokes out;
  for (const Stroke& s : glyph) out.push_back(test::frames_along(f(s), 8));
  return out;
}

// Way, order and lifts make no difference to the road, so the backwards and lifted rows are
// expected to keep to it. The offsets of 60 and -60 check both sides of the line, and lifted() is
// called directly because it does its own sampling.
const std::vector<TraceCase> kTraces = {
    {"on the line", [](const Strokes& g) { return each(g, [](const Stroke& s) { return s; }); }, true},
    {"at the road's left edge",
     [](const Strokes& g) { return each(g, [](const Stroke& s) { return test::offset_stroke(s, 60); }); }, true},
    {"at the road's right edge",
     [](const Strokes& g) { return each(g, [](const Stroke& s) { return test::offset_stroke(s, -60); }); }, true},
    {"drifting",
     [](const Strokes& g) { return each(g, [](const Stroke& s) { return test::drifting_stroke(s, 20, 80, 11); }); },
     true},
    {"backwards, last stroke first",
     [](const Strokes& g) { return in_reverse_order(each(g, [](const Stroke& s) { return test::reversed(s); })); },
     true},
    {"lifted and restarted", [](const Strokes& g) { return lifted(g); }, true},
    {"a scribble", [](const Strokes& g) { return test::scribble(g, 1, 21); }, false},
    {"another scribble", [](const Strokes& g) { return test::scribble(g, 2, 4); }, false},
    {"a block", [](const Strokes& g) { return test::block(g, 1, 8); }, false},
};

TEST(Judge, TracesOnTheRoadKeepToItAndScribblesAndBlocksDoNot) {
  for (const char* room : {"rm_numbers_08", "rm_numbers_47", "rm_alphabet_caps_b", "rm_alphabet_caps_w",
                           "rm_alphabet_small_e", "rm_alphabet_small_i"}) {
    for (const TraceCase& c : kTraces) {
      SCOPED_TRACE(std::string(c.name) + " in " + room);
      const Strokes painted = c.paint(glyph(room));
      EXPECT_EQ(keeps_to_road(glyph(room), painted), c.keeps) << road_share(glyph(room), painted);
    }
  }
  // An empty painting has nothing off the road and so keeps to it.
  EXPECT_TRUE(keeps_to_road(glyph("rm_numbers_08"), {}));
  // Points that are no place on the canvas count for nothing.
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  Strokes painted = each(glyph("rm_numbers_08"), [](const Stroke& s) { return s; });
  // The last of the three is finite but huge, and squaring 1e300 overflows to infinity, so a check
  // for finite coordinates alone would let it through to the distance sums.
  painted[0].insert(painted[0].begin() + 3, {{nan, 0}, {inf, 5}, {1e300, -1e300}});
  EXPECT_TRUE(keeps_to_road(glyph("rm_numbers_08"), painted));
}

}  // namespace
}  // namespace ts::tracing
