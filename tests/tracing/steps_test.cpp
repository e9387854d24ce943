// The three steps of a tracing item through the real world, with a child's
// hand: the trace (now also asking that the paint keep to the road), writing
// over a faint guide and writing alone, each judged; the write button that
// leads from one step to the next; Next and Refresh at the same step; the
// menus opening an item at its first step not done.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/world.hpp"
#include "platform/desktop/progress_file.hpp"
#include "support/harness.hpp"
#include "tracing/hint.hpp"
#include "tracing/trace_paths.hpp"
#include "tracing/tracer.hpp"
#include "tracing/zero.hpp"

namespace ts {
namespace {

using test::Point;
using test::Stroke;
using Glyph = std::vector<Stroke>;

// At 60 frames a second this is 15 seconds, well above the three seconds the judge waits when
// strokes are missing.
constexpr long kLimit = 900;  // frames a case may take after the hand is done

// A few rooms of each section: one stroke and several, sticks, corners,
// round strokes, a stroke that starts on another, two digits.
const std::vector<std::string> kRooms = {"rm_numbers_04",      "rm_numbers_17",      "rm_alphabet_caps_a",
                                         "rm_alphabet_caps_e", "rm_alphabet_small_a", "rm_alphabet_small_k"};

// Hands out the table's own glyph, so a case that changes strokes works on a copy. The room must
// have an entry; at() throws otherwise.
const Glyph& glyph(const std::string& room) { return test::tracing_paths().at(room); }

// The fixed seed makes runs repeatable, which the tests that compare two runs frame for frame
// need. The step is passed on for menu pages as well, where it must not decide how an item opens.
std::unique_ptr<test::Run> run_at(const std::string& room, Step step, const std::string& progress = "") {
  SessionOptions options;
  options.seed = 1;
  options.room = room;
  options.step = step;
  options.progress = progress;
  return std::make_unique<test::Run>(options);
}

// Room coordinates, with y growing downwards, so top is the smaller y.
struct Box {
  double left, top, right, bottom;
};
Box box_of(const Glyph& g) {
  // Starts inside out, so the first point sets all four sides. A glyph without points comes back
  // in this state, with left greater than right.
  Box b{1e9, 1e9, -1e9, -1e9};
  for (const Stroke& s : g)
    for (const Point& p : s) b = {std::min(b.left, p.x), std::min(b.top, p.y), std::max(b.right, p.x), std::max(b.bottom, p.y)};
  return b;
}

// The glyph as a child writes it from memory elsewhere on the canvas: smaller
// and moved, about its box's centre.
Glyph moved(const Glyph& g, double scale, double dx, double dy) {
  // Measured before any point changes, so all points scale about one fixed centre. With scale 0.75
  // and dx -150, a point 100 px right of the centre ends 75 px left of it.
  const Box b = box_of(g);
  const Point c{(b.left + b.right) / 2, (b.top + b.bottom) / 2};
  Glyph out = g;
  for (Stroke& s : out)
    for (Point& p : s) p = {c.x + (p.x - c.x) * scale + dx, c.y + (p.y - c.y) * scale + dy};
  return out;
}

// Another room of the table, whose glyph is written instead.
std::string other_room(const std::string& room) {
  const auto it = std::find(kRooms.begin(), kRooms.end(), room);
  // Rooms stand in the table two to a section, so two places further on is a glyph of another
  // section: rm_numbers_04 gets rm_alphabet_caps_a, and the last room wraps, (5 + 2) % 6 = 1, to
  // rm_numbers_17. Keep the pairs together when adding rooms, or a case may write a glyph too much
  // like the right one.
  return kRooms[static_cast<size_t>(it - kRooms.begin() + 2) % kRooms.size()];
}

// The writing records in the log so far.
size_t writings(const test::Run& run) {
  const std::string log = run.log_text();
  size_t n = 0;
  // Counts matches in the raw log text, so it depends on the writer putting no space after the
  // colon. Each search starts one character past the last match, otherwise it would find the same
  // record for ever.
  for (size_t at = log.find("\"type\":\"writing\""); at != std::string::npos; at = log.find("\"type\":\"writing\"", at + 1)) ++n;
  return n;
}

// Writes (or traces) the strokes, lifting between them, and runs on until
// the room's tracer has decided (traced, or a writing record) or `limit`.
void write(test::Run& run, const Glyph& strokes, long limit = kLimit) {
  for (const Stroke& s : strokes) run.script(test::trace_script(s));
  // Counted anew on each call, so a second or third writing in one run waits for its own verdict
  // and is not ended by an earlier record.
  const size_t judged = writings(run);
  // Reaching the limit is no failure here; the callers check what was decided. With no strokes
  // given, the function does nothing but this wait.
  for (long i = 0; i < limit && run.world().global("traced") == 0 && writings(run) == judged; ++i) run.frames(1);
}

// Completes means the room's `traced` becomes 1. Again and Nothing both leave it at 0; they differ
// in the writing steps, where Again also expects a record with the verdict "again".
enum class Outcome { Completes, Again, Nothing };

struct HandCase {
  const char* name;
  Step step;
  // Gets the room and not a glyph, because some hands write the glyph of a different room.
  std::function<Glyph(const std::string& room)> hand;
  Outcome outcome;
};

const std::vector<HandCase> kHands = {
    {"a careful trace", Step::Trace, [](const std::string& r) { return glyph(r); }, Outcome::Completes},
    {"a trace along the road's left edge", Step::Trace,
     [](const std::string& r) {
       Glyph g;
       // The offset of 56 px here and of -56 px in the next case try both sides of the road, so a
       // check that is too strict on one side shows up.
       for (const Stroke& s : glyph(r)) g.push_back(test::offset_stroke(s, 56));
       return g;
     },
     Outcome::Completes},
    {"a trace along the road's right edge", Step::Trace,
     [](const std::string& r) {
       Glyph g;
       for (const Stroke& s : glyph(r)) g.push_back(test::offset_stroke(s, -56));
       return g;
     },
     Outcome::Completes},
    {"a scribble over the glyph", Step::Trace, [](const std::string& r) { return test::scribble(glyph(r), 1, 3); },
     Outcome::Nothing},
    {"a filled block", Step::Trace, [](const std::string& r) { return test::block(glyph(r), 1, 5); },
     Outcome::Nothing},
    {"the glyph over the guide", Step::Guided, [](const std::string& r) { return glyph(r); }, Outcome::Completes},
    {"the glyph a little off the guide", Step::Guided,
     [](const std::string& r) {
       Glyph g;
       // The last argument differs from stroke to stroke (7, 8, ...) but is the same in each run,
       // so a failure can be repeated.
       for (size_t i = 0; i < glyph(r).size(); ++i) g.push_back(test::drifting_stroke(glyph(r)[i], 10, 80, 7 + static_cast<unsigned>(i)));
       return g;
     },
     Outcome::Completes},
    {"another glyph over the guide", Step::Guided, [](const std::string& r) { return glyph(other_room(r)); },
     Outcome::Again},
    {"the glyph from memory, smaller and elsewhere", Step::Free,
     [](const std::string& r) { return moved(glyph(r), 0.75, -150, 60); }, Outcome::Completes},
    {"the glyph from memory by a careful hand", Step::Free,
     [](const std::string& r) { return test::write(glyph(r), test::kMildHand, 11); }, Outcome::Completes},
    {"the glyph among trembling taps", Step::Free,
     [](const std::string& r) {
       // A tap of a single point and one that moves about 3 px, both made before the glyph. With
       // the tap added after it, the judge gets three strokes more than the glyph has and must
       // still accept the writing.
       Glyph g = {{{300, 950}}, {{1500, 200}, {1503, 202}, {1501, 199}}};
       for (const Stroke& s : glyph(r)) g.push_back(s);
       g.push_back({{250, 600}});
       return g;
     },
     Outcome::Completes},
    {"another glyph from memory", Step::Free, [](const std::string& r) { return moved(glyph(other_room(r)), 0.8, 0, 0); },
     Outcome::Again},
    {"a scribble on the empty canvas", Step::Free, [](const std::string& r) { return test::scribble(glyph(r), 2, 9); },
     Outcome::Again},
    {"a block on the empty canvas", Step::Free, [](const std::string& r) { return test::block(glyph(r), 1, 4); },
     Outcome::Again},
};

TEST(Steps, EachStepTakesTheRightHandAndNotTheWrongOne) {
  for (const HandCase& hand : kHands) {
    for (const std::string& room : kRooms) {
      SCOPED_TRACE(std::string(hand.name) + " in " + room + " at " + std::string(step_name(hand.step)));
      auto run = run_at(room, hand.step);
      run->frames(1);
      write(*run, hand.hand(room));
      // A second wait, mostly for the trace: the last star may still be on its way when the
      // strokes are done. For hands that must fail it also means another 400 frames in which
      // nothing may be accepted.
      for (int i = 0; i < 400 && run->world().global("traced") == 0; ++i) run->frames(1);  // stars still falling
      // Read after both waits, so a verdict that comes late or twice is caught by the size check
      // below.
      const auto judged = run->records("writing");
      const bool traced = run->world().global("traced") == 1;
      switch (hand.outcome) {
        case Outcome::Completes:
          EXPECT_TRUE(traced);
          break;
        case Outcome::Again:
        case Outcome::Nothing:
          EXPECT_FALSE(traced);
          break;
      }
      // The records separate the steps: tracing is decided by stars and road and is never logged
      // as a writing, whatever the outcome.
      if (hand.step == Step::Trace) {
        // A trace is no writing: it writes no writing record.
        EXPECT_TRUE(judged.empty());
        continue;
      }
      // Exactly one, also after "again": the ink already judged must not be judged a second time
      // during the frames that follow.
      ASSERT_EQ(judged.size(), 1u);
      EXPECT_EQ(judged[0]["item"], room);
      EXPECT_EQ(judged[0]["step"], step_name(hand.step));
      EXPECT_EQ(judged[0]["verdict"], hand.outcome == Outcome::Completes ? "accepted" : "again");
      EXPECT_GE(judged[0]["score"].get<double>(), 0);
      EXPECT_LE(judged[0]["score"].get<double>(), 1);
    }
  }
}

// The sounds played from a frame on, by name.
std::vector<std::string> sounds_from(const test::Run& run, long frame) {
  // The first frame is included and log order is kept, so the first entry is the sound played in
  // the very frame of a verdict.
  std::vector<std::string> out;
  for (const auto& r : run.records("sound"))
    if (r["frame"].get<long>() >= frame) out.push_back(r["sound"]);
  return out;
}

// Plays the same strokes as a trace and as a writing, then compares sounds and progress by their
// distance from the frame of success. The absolute frames differ, because a writing is judged
// after a pause.
TEST(Steps, AWritingTakenIsCelebratedFrameForFrameAsATrace) {
  const std::string room = "rm_alphabet_caps_a";
  // The trace's celebration, counted from the frame `traced` became 1.
  auto traced = run_at(room, Step::Trace);
  traced->frames(1);
  for (const Stroke& s : glyph(room)) traced->script(test::trace_script(s));
  long t_trace = 0;
  for (int i = 0; i < 400 && traced->world().global("traced") == 0; ++i) {
    traced->frames(1);
    // Updated after each frame, so when the loop ends it holds the frame in which `traced` was
    // first seen as 1.
    t_trace = traced->world().frame();
  }
  traced->frames(120);
  for (Step step : {Step::Guided, Step::Free}) {
    SCOPED_TRACE(std::string(step_name(step)));
    auto written = run_at(room, step);
    written->frames(1);
    write(*written, glyph(room));
    ASSERT_EQ(written->world().global("traced"), 1);
    // The verdict's frame serves as the start: `traced` is already 1 when write() returns on this
    // record.
    const long t = written->records("writing").at(0)["frame"];
    written->frames(120);
    // Turns absolute frames into distances: with a start at 500, a sound at 530 becomes 30.
    // Nothing is filtered, so a sound from before the start gives a negative number and takes part
    // in the comparison.
    const auto relative = [](const test::Run& r, long from, const std::string& sound) {
      std::vector<long> out;
      for (long f : r.sound_frames(sound)) out.push_back(f - from);
      return out;
    };
    EXPECT_EQ(relative(*written, t, "sound1"), relative(*traced, t_trace, "sound1"));
    EXPECT_EQ(relative(*written, t, "snd_yeah"), relative(*traced, t_trace, "snd_yeah"));
    const auto progress = written->records("progress");
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_EQ(progress[0]["frame"].get<long>() - t, traced->records("progress").at(0)["frame"].get<long>() - t_trace);
    EXPECT_EQ(progress[0]["step"], step_name(step));
    // Steps are marked one by one: finishing a later step does not count the trace as done.
    EXPECT_TRUE(written->world().progress().done(room, step));
    EXPECT_FALSE(written->world().progress().done(room, Step::Trace));
  }
}

TEST(Steps, NotYetIsSoftTheInkGoesAndTheHintShowsTheStrokeMissed) {
  // Every stroke but one written: after the longer pause the judge says not
  // yet, and the hint travels the stroke left out.
  for (const std::string& room : {std::string("rm_alphabet_caps_e"), std::string("rm_alphabet_small_k"),
                                  std::string("rm_numbers_04")}) {
    const Glyph& g = glyph(room);
    for (Step step : {Step::Guided, Step::Free}) {
      // Leaving out the first and then the last stroke shows that the hint finds the gap and does
      // not just point to a fixed stroke. The rooms chosen need at least two strokes; with one,
      // nothing would be written and nothing judged.
      for (size_t missing : {size_t{0}, g.size() - 1}) {
        SCOPED_TRACE(room + " at " + std::string(step_name(step)) + " without stroke " + std::to_string(missing));
        auto run = run_at(room, step);
        run->frames(1);
        // A copy, since g refers to the shared table and is needed whole further down.
        Glyph hand = g;
        hand.erase(hand.begin() + static_cast<long>(missing));
        // Plays the strokes and gives the frame after the last of them, from which the judge's
        // pause is measured.
        const long written = [&] {
          for (const Stroke& s : hand) run->script(test::trace_script(s));
          return run->world().frame();
        }();
        // Not after one second: fewer strokes than the glyph's wait longer.
        run->frames(70);
        EXPECT_TRUE(run->records("writing").empty());
        // No strokes, just the wait for the verdict.
        write(*run, {});
        const auto judged = run->records("writing");
        ASSERT_EQ(judged.size(), 1u);
        EXPECT_EQ(judged[0]["verdict"], "again");
        const long t = judged[0]["frame"];
        // Three seconds at 60 frames each, less one frame for where the count begins: strokes that
        // end at frame 400 may not be judged before frame 579.
        EXPECT_GE(t - written, 3 * 60 - 1);
        const auto heard = sounds_from(*run, t);
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(heard[0], "snd_not_yet");
        EXPECT_EQ(run->sound_frames("snd_not_yet").size(), 1u);
        // The cast relies on the kind's name. The reference is used again after more frames, which
        // works because a single miss does not restart the room, so the tracer stays the same
        // instance.
        const auto& tracer = *static_cast<const tracing::Tracer*>(run->world().find("obj_tracer", 0));
        // The strokes are dropped at once while their picture is still fading: an empty path list
        // together with an alpha below 1 is the state between a miss and the next attempt.
        EXPECT_TRUE(tracer.step_check().paths().empty());
        EXPECT_LT(tracer.step_check().ink_alpha(), 1);
        const auto* hint = static_cast<const tracing::Hint*>(run->world().find("obj_hint", 0));
        ASSERT_NE(hint, nullptr);
        EXPECT_TRUE(hint->visible);
        // Must hold before front() and back() are used, which are undefined on an empty part.
        ASSERT_FALSE(hint->part().empty());
        // Both ends are compared with the missing stroke, so the hint has to show that stroke,
        // whole and in its own direction, to within a pixel.
        EXPECT_NEAR(hint->part().front().x, g[missing].front().x, 1);
        EXPECT_NEAR(hint->part().front().y, g[missing].front().y, 1);
        EXPECT_NEAR(hint->part().back().x, g[missing].back().x, 1);
        // Half a second on the ink has faded out, and nothing else played.
        run->frames(40);
        // Back at full strength, so the next attempt does not begin with faint ink.
        EXPECT_EQ(tracer.step_check().ink_alpha(), 1);
        EXPECT_EQ(sounds_from(*run, t).size(), 1u);
        EXPECT_EQ(run->world().global("traced"), 0);
        // Written again, whole: taken.
        write(*run, g);
        // A complete glyph is accepted right after the miss, so nothing of the failed attempt may
        // be left in what is judged.
        EXPECT_EQ(run->world().global("traced"), 1);
        EXPECT_EQ(run->records("writing").back()["verdict"], "accepted");
      }
    }
  }
}

TEST(Steps, ThreeMissesInARowGoBackAStepWithTheRoadShown) {
  struct Case {
    Step from, to;
  };
  for (const std::string& room : {std::string("rm_numbers_04"), std::string("rm_alphabet_caps_a"),
                                  std::string("rm_alphabet_small_a")}) {
    for (const Case c : {Case{Step::Guided, Step::Trace}, Case{Step::Free, Step::Guided}}) {
      SCOPED_TRACE(room + " at " + std::string(step_name(c.from)));
      auto run = run_at(room, c.from);
      run->frames(1);
      const Glyph wrong = glyph(other_room(room));
      // Two misses must leave the room alone. rooms() also holds the room the run began in, so a
      // size of 1 means no restart.
      for (int miss = 0; miss < 2; ++miss) write(*run, wrong);
      ASSERT_EQ(run->records("writing").size(), 2u);
      EXPECT_EQ(run->rooms().size(), 1u);
      write(*run, wrong);
      const auto judged = run->records("writing");
      ASSERT_EQ(judged.size(), 3u);
      for (const auto& j : judged) EXPECT_EQ(j["verdict"], "again");
      // The room starts again at the step before, about a second later.
      const long t = judged[2]["frame"];
      // write() came back with the third verdict, so these frames bound the restart from above,
      // while the check against t + 30 bounds it from below: a verdict at frame 1000 means a room
      // entered from 1031 to 1070.
      run->frames(70);
      const auto rooms = run->records("room");
      ASSERT_EQ(rooms.size(), 2u);
      EXPECT_EQ(rooms[1]["room"], room);
      EXPECT_GT(rooms[1]["frame"].get<long>(), t + 30);
      EXPECT_EQ(run->world().step(), c.to);
      const auto* zero = static_cast<const tracing::Zero*>(run->world().find("obj_zero", 0));
      // The frame of obj_zero tells which picture is shown: 0 for the trace, kGuideFrame for
      // writing over the guide. The checkpoints (obj_dot) belong to the trace and must be missing
      // after a step back from Free to Guided.
      EXPECT_EQ(zero->image_index, c.to == Step::Trace ? 0 : tracing::kGuideFrame);
      EXPECT_EQ(run->world().count("obj_dot") > 0, c.to == Step::Trace);
    }
  }
}

TEST(Steps, ATraceThatLeavesTheRoadIsNotYetAndCanStillBeFinished) {
  for (const std::string& room : {std::string("rm_numbers_17"), std::string("rm_alphabet_caps_e"),
                                  std::string("rm_alphabet_small_k")}) {
    SCOPED_TRACE(room);
    auto run = run_at(room, Step::Trace);
    run->frames(1);
    // Taken before any paint, as the number of checkpoints the "not yet" has to lay again.
    const int dots = run->world().count("obj_dot");
    // Painted solid over and over: each pass bursts the stars the last revealed.
    for (unsigned seed = 5; seed < 10 && run->sound_frames("snd_not_yet").empty(); ++seed) {
      run->script(test::trace_script(test::block(glyph(room), 1, seed)[0]));
      // After a pass, waits until the judge speaks or new checkpoints appear, at most 200 frames.
      // Painting again earlier could meet a room with no checkpoints to cross.
      for (int i = 0; i < 200 && run->sound_frames("snd_not_yet").empty() && run->world().count("obj_dot") == 0; ++i)
        run->frames(1);
    }
    EXPECT_EQ(run->world().global("traced"), 0);
    // The block crossed every checkpoint; its "not yet" lays them again and
    // the hint shows the way at once.
    ASSERT_EQ(run->sound_frames("snd_not_yet").size(), 1u);
    EXPECT_EQ(run->world().count("obj_dot"), dots);
    EXPECT_EQ(run->world().count("obj_star"), 1);
    const auto* hint = static_cast<const tracing::Hint*>(run->world().find("obj_hint", 0));
    EXPECT_TRUE(hint->visible);
    // The same room, not restarted, now takes a proper trace: the paint that led to the "not yet"
    // must not count against it.
    write(*run, glyph(room));
    for (int i = 0; i < 400 && run->world().global("traced") == 0; ++i) run->frames(1);
    EXPECT_EQ(run->world().global("traced"), 1);
  }
}

// The frames at which the three buttons came up, and the instances.
struct Buttons {
  // -1 means the button never came up while watched; real frame numbers are never negative.
  long next = -1, refresh = -1, write = -1;
};
Buttons watch_buttons(test::Run& run, long limit) {
  Buttons b;
  // Runs all the frames even after the three buttons are up, so a button that appears late is
  // still seen, and callers know their buttons have been up for a while. A button that was up
  // before the call would be given the first frame watched.
  for (long i = 0; i < limit; ++i) {
    run.frames(1);
    const long f = run.world().frame();
    if (b.next < 0 && run.world().count("obj_button")) b.next = f;
    if (b.refresh < 0 && run.world().count("obj_refresh_btn")) b.refresh = f;
    if (b.write < 0 && run.world().count("obj_write_btn")) b.write = f;
  }
  return b;
}

TEST(WriteButton, ComesUpWithNextAndRefreshAfterATraceOrAGuidedWritingAndLeadsToTheNextStep) {
  struct Case {
    Step step;
    bool write;  // a write button comes up
    Step leads_to;
  };
  // The last row is the end of the chain: no button follows the free writing, so its leads_to is
  // not read.
  for (const Case c : {Case{Step::Trace, true, Step::Guided}, Case{Step::Guided, true, Step::Free},
                       Case{Step::Free, false, Step::Free}}) {
    const std::string room = "rm_alphabet_small_a";
    SCOPED_TRACE(step_name(c.step));
    auto run = run_at(room, c.step);
    run->frames(1);
    for (const Stroke& s : glyph(room)) run->script(test::trace_script(s));
    const Buttons b = watch_buttons(*run, 500);
    ASSERT_GT(b.next, 0);
    EXPECT_EQ(b.refresh, b.next);
    if (!c.write) {
      EXPECT_EQ(b.write, -1);
      continue;
    }
    EXPECT_EQ(b.write, b.next);
    const Instance* pencil = run->world().find("obj_write_btn", 0);
    EXPECT_EQ(pencil->x, tracing::kWriteX);
    EXPECT_EQ(pencil->y, tracing::kWriteY);
    EXPECT_EQ(pencil->depth, -15);
    test::Run& r = *run;
    // The logs of rooms and sounds grow over the whole run, so the tap's effect is measured as a
    // difference from these counts.
    const size_t rooms = r.rooms().size();
    const size_t clicks = r.sound_frames("snd_button").size();
    // Up 500 frames after they came up: taps now are taken.
    r.script("tap obj_write_btn\nframes 10");
    EXPECT_EQ(r.sound_frames("snd_button").size(), clicks + 1);
    // Takes off the ten frames the script ran after the tap, leaving the frame of the tap itself.
    const long tapped = r.world().frame() - 10;
    r.frames(30);
    const auto entered = r.records("room");
    ASSERT_EQ(r.rooms().size(), rooms + 1);
    EXPECT_EQ(entered.back()["room"], room);
    // The button leads on exactly 25 frames after the tap: a tap at frame 700 enters the room at
    // 725. The 10 + 30 frames run since then leave room for it.
    EXPECT_EQ(entered.back()["frame"].get<long>() - tapped, 25);
    EXPECT_EQ(r.world().step(), c.leads_to);
    EXPECT_EQ(r.world().count("obj_dot"), 0);
    // Both writing steps use this frame of obj_zero, so it cannot tell Guided from Free; the check
    // of step() above does that.
    EXPECT_EQ(r.world().find("obj_zero", 0)->image_index, tracing::kGuideFrame);
  }
}

TEST(WriteButton, RefusesTapsThroughItsFirstWiggleAndNextKeepsItsTimings) {
  const std::string room = "rm_numbers_04";
  auto run = run_at(room, Step::Trace);
  run->frames(1);
  for (const Stroke& s : glyph(room)) run->script(test::trace_script(s));
  // Stops in the frame the button appears, unlike watch_buttons, because the test needs a tap
  // while the first wiggle still runs.
  for (int i = 0; i < 500 && run->world().count("obj_write_btn") == 0; ++i) run->frames(1);
  const long up = run->world().frame();
  ASSERT_EQ(run->world().count("obj_write_btn"), 1);
  // The praise one frame after Next came up, as ever.
  run->frames(1);
  const auto praise = run->records("sound");
  EXPECT_EQ(praise.back()["frame"], up + 1);
  EXPECT_EQ(praise.back()["priority"], 1);
  const size_t clicks = run->sound_frames("snd_button").size();
  // A tap that was taken would click and change the room after 25 frames, so 30 frames are enough
  // to show that it was refused.
  run->script("tap obj_write_btn\nframes 30");
  EXPECT_EQ(run->sound_frames("snd_button").size(), clicks);
  EXPECT_EQ(run->rooms().size(), 1u);
  // Next, once its wiggle is over, goes to the following item at the same step.
  run->script("frames 20\ntap obj_button\nframes 30");
  ASSERT_EQ(run->rooms().size(), 2u);
  EXPECT_EQ(run->rooms().back(), "rm_numbers_05");
  EXPECT_EQ(run->world().step(), Step::Trace);
  EXPECT_GT(run->world().count("obj_dot"), 0);
}

TEST(Steps, NextAndRefreshKeepTheStep) {
  for (const char* button : {"obj_button", "obj_refresh_btn"}) {
    SCOPED_TRACE(button);
    const std::string room = "rm_alphabet_caps_z";
    auto run = run_at(room, Step::Guided);
    run->frames(1);
    write(*run, glyph(room));
    ASSERT_EQ(run->world().global("traced"), 1);
    // Lets the celebration end and the buttons come up and finish their first wiggle; a tap before
    // that would be refused.
    run->frames(150);
    run->script(std::string("tap ") + button + "\nframes 30");
    ASSERT_EQ(run->rooms().size(), 2u);
    // Next wraps from z to a, still writing over the guide.
    EXPECT_EQ(run->rooms().back(), std::string(button) == "obj_button" ? "rm_alphabet_caps_a" : room);
    EXPECT_EQ(run->world().step(), Step::Guided);
    EXPECT_EQ(run->world().count("obj_dot"), 0);
    EXPECT_EQ(run->world().count("obj_star"), 0);
    const auto* zero = static_cast<const tracing::Zero*>(run->world().find("obj_zero", 0));
    EXPECT_EQ(zero->image_index, tracing::kGuideFrame);
    // Refreshed after a guided writing was taken, the guide is fainter.
    if (std::string(button) == "obj_refresh_btn") {
      // The fainter guide belongs to the item just written: Refresh shows it below kGuideAlpha,
      // while Next opens an item not yet written, with the guide at full kGuideAlpha.
      EXPECT_LT(zero->guide_alpha(), tracing::kGuideAlpha);
    }
    if (std::string(button) == "obj_button") {
      EXPECT_EQ(zero->guide_alpha(), tracing::kGuideAlpha);
    }
  }
}

TEST(Steps, MenusOpenAnItemAtItsFirstStepNotDoneAndShowAStarAStep) {
  test::TempDir tmp;
  const std::string path = tmp / "progress.json";
  std::map<std::string, StepSet> items;
  // Bits stand for the steps in order: 0 trace, 1 guided, 2 free. The first bit not set is the
  // step the menu opens, so {0} opens Guided and {0, 1} opens Free. With all three set there is no
  // such step, and the item opens at Free.
  items["rm_alphabet_caps_a"].set(0);
  items["rm_alphabet_caps_b"].set(0).set(1);
  items["rm_alphabet_caps_c"].set(0).set(1).set(2);
  items["rm_spellings_3_words_hat_obj"].set(0);
  // The stream is a temporary, so the file is written and closed at the end of this statement,
  // before a run reads it.
  std::ofstream(path) << progress_text(items);
  struct Case {
    const char* page;
    const char* button;
    const char* room;
    Step opens;
  };
  const std::vector<Case> cases = {
      {"rm_alphabet_caps_menu_01", "obj_alphabet_caps_btn_a", "rm_alphabet_caps_a", Step::Guided},
      {"rm_alphabet_caps_menu_01", "obj_alphabet_caps_btn_b", "rm_alphabet_caps_b", Step::Free},
      {"rm_alphabet_caps_menu_01", "obj_alphabet_caps_btn_c", "rm_alphabet_caps_c", Step::Free},
      {"rm_alphabet_caps_menu_01", "obj_alphabet_caps_btn_d", "rm_alphabet_caps_d", Step::Trace},
      {"rm_alphabet_small_menu_01", "obj_alphabet_small_btn_a", "rm_alphabet_small_a", Step::Trace},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // The run itself starts at Free, and items still open at Trace or Guided: the menu chooses
    // from the progress and does not hand on the step it was started with.
    auto run = run_at(c.page, Step::Free, path);
    run->script(std::string("frames 2\ntap ") + c.button + "\nframes 30");
    ASSERT_EQ(run->world().room_name(), c.room);
    EXPECT_EQ(run->world().step(), c.opens);
    EXPECT_EQ(run->world().count("obj_dot") > 0, c.opens == Step::Trace);
  }
  // One star a step done; the first is frame 0, as a trace alone has always shown.
  auto run = run_at("rm_alphabet_caps_menu_01", Step::Trace, path);
  run->script("frames 1\ndump obj_done_badge");
  const auto badges = run->records("instance");
  // One badge for each of the items a, b and c, in that order, whose frame is the number of steps
  // done less one. Letters without progress have none.
  ASSERT_EQ(badges.size(), 3u);
  EXPECT_EQ(badges[0]["image_index"], 0);
  EXPECT_EQ(badges[1]["image_index"], 1);
  EXPECT_EQ(badges[2]["image_index"], 2);
}

TEST(Steps, WithWritingOffThereIsNoWriteButtonAndMenusOpenTheTrace) {
  test::TempDir tmp;
  const std::string path = tmp / "progress.json";
  std::map<std::string, StepSet> items;
  // With the trace done and writing on, this item would open at Guided. That makes the checkpoints
  // found below proof that the setting counts and not just missing progress.
  items["rm_numbers_01"].set(0);
  std::ofstream(path) << progress_text(items);
  auto run = run_at("rm_numbers_menu_01", Step::Trace, path);
  // Copies the settings in force and changes one field, so the rest stay as the run started. The
  // change comes before the tap, because the step is chosen when the item opens.
  Settings off = run->world().settings();
  off.writing = false;
  run->world().change_settings(off);
  run->script("frames 2\ntap obj_numbers_btn_1\nframes 30");
  ASSERT_EQ(run->world().room_name(), "rm_numbers_01");
  EXPECT_GT(run->world().count("obj_dot"), 0);
  for (const Stroke& s : glyph("rm_numbers_01")) run->script(test::trace_script(s));
  const Buttons b = watch_buttons(*run, 400);
  // Shows that the celebration ended and the buttons did come up; without it, a missing write
  // button would prove nothing.
  EXPECT_GT(b.next, 0);
  EXPECT_EQ(b.write, -1);
}

TEST(Steps, WithThePaletteOnTheLeftTheWritingIsJudgedWhereTheGlyphStands) {
  // The room's layout stands the sidebar's width further right: so do the
  // glyph the writing is held against, the road a trace must keep to, and
  // the write button.
  for (Step step : {Step::Trace, Step::Guided}) {
    SCOPED_TRACE(std::string(step_name(step)));
    SessionOptions options;
    options.seed = 1;
    options.room = "rm_alphabet_caps_e";
    options.step = step;
    Settings left;
    left.palette_left = true;
    options.start_settings = left;
    test::Run run(options);
    run.frames(1);
    // A copy, moved right by kSpace as the layout is. Strokes left at the table's positions would
    // miss the glyph by the sidebar's width.
    Glyph moved_right = glyph(options.room);
    for (Stroke& s : moved_right)
      for (Point& p : s) p.x += tracing::kSpace;
    write(run, moved_right);
    for (int i = 0; i < 400 && run.world().global("traced") == 0; ++i) run.frames(1);
    EXPECT_EQ(run.world().global("traced"), 1);
    // The trace writes no record, so at(0) would throw there.
    if (step != Step::Trace) {
      EXPECT_EQ(run.records("writing").at(0)["verdict"], "accepted");
    }
    run.frames(120);
    const Instance* pencil = run.world().find("obj_write_btn", 0);
    ASSERT_NE(pencil, nullptr);
    EXPECT_EQ(pencil->x, tracing::kWriteX + tracing::kSpace);
  }
}

TEST(StepOption, ABadStepOrARoomWithoutAGlyphIsABadCommandLine) {
  struct Case {
    std::vector<std::string> args;
    // Looked for in the error text, so the message has to point at the word that is wrong: the
    // step's name, the option that lacks a value or a room, or the room that has no glyph.
    const char* names;  // what the one line of standard error names
  };
  const std::vector<Case> cases = {
      {{"--headless", "--room", "rm_numbers_07", "--step", "written"}, "written"},
      {{"--headless", "--room", "rm_numbers_07", "--step"}, "--step"},
      {{"--headless", "--step", "guided"}, "--step"},
      {{"--headless", "--room", "rm_menu", "--step", "free"}, "rm_menu"},
      {{"--headless", "--room", "rm_spellings_3_words_cat_obj", "--step", "trace"}, "rm_spellings_3_words_cat_obj"},
      {{"--headless", "--room", "rm_test_tracing", "--step", "guided"}, "rm_test_tracing"},
      {{"--room", "rm_menu", "--step", "guided"}, "rm_menu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    const test::ProcessResult r = test::run_binary(c.args, "frames 1\n");
    // Together these checks say the program gives up before it runs the script: status 2, one line
    // of error, and nothing on standard output, where the frames would have been logged.
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find(c.names), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
  }
  // The counterpart to the refusals: the same kind of command line with a valid step runs, so the
  // cases above do not fail merely because --step is given. Frame 2 of obj_zero and the absence of
  // checkpoints show that the step reached the room.
  const test::ProcessResult ok =
      test::run_binary({"--headless", "--room", "rm_numbers_07", "--step", "free"}, "frames 2\ndump obj_zero\n");
  EXPECT_EQ(ok.status, 0) << ok.err;
  EXPECT_NE(ok.out.find("\"image_index\":2"), std::string::npos) << ok.out;
  EXPECT_EQ(ok.out.find("obj_dot"), std::string::npos);
}

}  // namespace
}  // namespace ts
