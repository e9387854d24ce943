// The frame model driven through a real World: phase order, alarm timing,
// creation and destruction during a phase, changes of room, restarts.
#include <gtest/gtest.h>

#include "probe_world.hpp"

namespace ts::test {
namespace {

using Lines = std::vector<std::string>;

// Captures index and n by value, so the hook can run long after this call has returned. Each run
// overwrites whatever count the alarm holds. In a creation event at room start, n is the number of
// the frame it fires in; set during frame f, it fires in frame f + n.
Hook set_alarm(int index, int n) {
  return [=](Probe& p) { p.alarm[static_cast<size_t>(index)] = n; };
}
// The new instance appears where the calling probe stands at that moment, so a probe_c made by an
// unmoved probe_a starts at x = 100.
Hook create(const std::string& kind) {
  return [=](Probe& p) { p.world().create(kind, p.x, p.y); };
}
// Nothing checks the result, so call it only while an instance of the kind is alive. Ask again
// after a room change or restart rather than keep the pointer, as the instances are replaced.
Instance* first(World& w, const std::string& kind) { return w.find(kind, 0); }

// rm_one holds probe_a then probe_b, both at (100, 100).
struct TwoProbes : ::testing::Test {
  ProbeWorld w;
  TwoProbes() {
    // Placing order matters: probe_a is created first and so comes first in the alarm, press,
    // release and step phases. The expected traces of the fixture's tests depend on it.
    w.place("rm_one", "probe_a", 100, 100);
    w.place("rm_one", "probe_b", 100, 100);
  }
};

// One pointer press is followed through three frames: going down gives press events, staying down
// gives none, going up gives release events. All three probes lie under the pointer, so each gets
// both. The depth of probe_c changes the drawing order alone; it still comes last in the other
// phases.
TEST_F(TwoProbes, PhasesRunInOrderEachForEveryInstance) {
  w.on("probe_a", "create", set_alarm(0, 1));
  w.on("probe_b", "create", set_alarm(0, 1));
  w.place("rm_one", "probe_c", 100, 100).depth = 5;  // drawn first
  w.start("rm_one", true);
  EXPECT_EQ(w.trace().frame(0), (Lines{"room:rm_one", "create:probe_a", "create:probe_b", "create:probe_c"}));
  w.frames(1, 100, 100, true);
  EXPECT_EQ(w.trace().frame(1),
            (Lines{"alarm0:probe_a", "alarm0:probe_b", "press:probe_a", "press:probe_b", "press:probe_c",
                   "step:probe_a", "step:probe_b", "step:probe_c", "draw:probe_c", "draw:probe_a",
                   "draw:probe_b"}));
  w.frames(1, 100, 100, true);  // held: neither pressed nor released
  EXPECT_EQ(w.trace().frame(2), (Lines{"step:probe_a", "step:probe_b", "step:probe_c", "draw:probe_c",
                                       "draw:probe_a", "draw:probe_b"}));
  w.frames(1, 100, 100, false);
  EXPECT_EQ(w.trace().frame(3),
            (Lines{"release:probe_a", "release:probe_b", "release:probe_c", "step:probe_a", "step:probe_b",
                   "step:probe_c", "draw:probe_c", "draw:probe_a", "draw:probe_b"}));
}

// set_input only stores the new state. The pointer seen by events changes when a frame begins, so
// one frame sees the same input from start to end.
TEST_F(TwoProbes, PointerInputTakesEffectInTheNextFrame) {
  w.start();
  w.world().set_input(100, 100, true);
  EXPECT_FALSE(w.world().pointer().held);
  w.frames(1, 100, 100, true);
  EXPECT_TRUE(w.world().pointer().pressed);
  EXPECT_EQ(w.trace().matching("press").size(), 2u);
}

struct AlarmCase {
  // Becomes the last part of the test's name, so GoogleTest needs it unique in the suite and made
  // of letters, digits and underscores.
  const char* name;
  std::function<void(ProbeWorld&)> setup;
  Lines fired;  // every alarm line of frames 1..12
};
// GoogleTest finds this by argument lookup and prints the case's name in place of the struct's raw
// bytes. It must stay in the namespace of the type.
void PrintTo(const AlarmCase& c, std::ostream* os) { *os << c.name; }

class AlarmTiming : public ::testing::TestWithParam<AlarmCase> {};

// Lines from matching() carry their frame number, as in "3:alarm0:probe_a", while those from
// frame() do not. Comparing the whole list also catches an alarm that fires twice or in a frame
// where none is due.
TEST_P(AlarmTiming, FiresInTheExpectedFrames) {
  ProbeWorld w;
  w.place("rm_one", "probe_a", 100, 100);
  w.place("rm_one", "probe_b", 100, 100);
  GetParam().setup(w);
  w.start();
  w.frames(12);
  EXPECT_EQ(w.trace().matching(":alarm"), GetParam().fired);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AlarmTiming,
    ::testing::Values(
        AlarmCase{"SetInCreationAtRoomStartFiresInTheRoomsNthFrame",
                  [](ProbeWorld& w) { w.on("probe_a", "create", set_alarm(0, 3)); }, {"3:alarm0:probe_a"}},
        AlarmCase{"OneAtRoomStartFiresInFrameOne",
                  [](ProbeWorld& w) { w.on("probe_a", "create", set_alarm(1, 1)); }, {"1:alarm1:probe_a"}},
        AlarmCase{"SetInAStepFiresNFramesLater",
                  [](ProbeWorld& w) { w.on("probe_a", "step", set_alarm(0, 4), 2); }, {"6:alarm0:probe_a"}},
        AlarmCase{"SettingACountingAlarmReplacesIt",
                  [](ProbeWorld& w) {
                    // The old count would end in frame 10, inside the 12 frames run, so an alarm
                    // that kept both counts would show a second line. The new count, set in frame
                    // 2, ends in frame 2 + 2 = 4.
                    w.on("probe_a", "create", set_alarm(0, 10));
                    w.on("probe_a", "step", set_alarm(0, 2), 2);
                  },
                  {"4:alarm0:probe_a"}},
        AlarmCase{"ReArmedInItsOwnEventRepeats",
                  [](ProbeWorld& w) {
                    w.on("probe_a", "create", set_alarm(0, 3));
                    // The event sets the alarm again in frames 3, 6 and 9, each time for three
                    // frames later. The one set in frame 12 falls due in 15, after the run.
                    w.on("probe_a", "alarm0", set_alarm(0, 3));
                  },
                  {"3:alarm0:probe_a", "6:alarm0:probe_a", "9:alarm0:probe_a", "12:alarm0:probe_a"}},
        AlarmCase{"SetByAnEarlierAlarmOfTheSameInstance",
                  [](ProbeWorld& w) {
                    w.on("probe_a", "create", set_alarm(0, 2));
                    // Set during the alarm phase of frame 2, alarm 1 is not counted down in that
                    // same frame: it fires in 2 + 3 = 5, not in 4.
                    w.on("probe_a", "alarm0", set_alarm(1, 3));
                  },
                  {"2:alarm0:probe_a", "5:alarm1:probe_a"}},
        AlarmCase{"SetByAnAlarmEventOfAnEarlierInstance",
                  [](ProbeWorld& w) {
                    w.on("probe_a", "create", set_alarm(0, 2));
                    // The turn of probe_b is still to come in frame 2, yet a count of 1 set now
                    // waits for frame 3. Counting down inside each instance's turn would fire it a
                    // frame early.
                    w.on("probe_a", "alarm0", [](Probe& p) { first(p.world(), "probe_b")->alarm[0] = 1; });
                  },
                  {"2:alarm0:probe_a", "3:alarm0:probe_b"}},
        AlarmCase{"SetByAnAlarmEventOfALaterInstance",
                  [](ProbeWorld& w) {
                    w.on("probe_b", "create", set_alarm(0, 2));
                    // The mirror of the case before: probe_a has had its turn. The alarm fires in
                    // frame 3 again, so the order of the instances makes no difference to the
                    // timing.
                    w.on("probe_b", "alarm0", [](Probe& p) { first(p.world(), "probe_a")->alarm[0] = 1; });
                  },
                  {"2:alarm0:probe_b", "3:alarm0:probe_a"}},
        AlarmCase{"ADueAlarmSetAgainBeforeItFiresIsReplaced",
                  [](ProbeWorld& w) {
                    w.on("probe_a", "create", set_alarm(0, 2));
                    w.on("probe_b", "create", set_alarm(0, 2));
                    // Both alarms are due in frame 2 and probe_a goes first. Its event gives
                    // probe_b a new count of 3, which cancels the firing due in this frame; the
                    // alarm fires once, in 2 + 3 = 5.
                    w.on("probe_a", "alarm0", [](Probe& p) { first(p.world(), "probe_b")->alarm[0] = 3; });
                  },
                  {"2:alarm0:probe_a", "5:alarm0:probe_b"}},
        AlarmCase{"ADestroyedInstancesDueAlarmDoesNotFire",
                  [](ProbeWorld& w) {
                    w.on("probe_a", "create", set_alarm(0, 2));
                    w.on("probe_b", "create", set_alarm(0, 2));
                    // The alarm of probe_b is already due when it is destroyed, so the alarm phase
                    // must look again at whether an instance is alive before it runs its event.
                    w.on("probe_a", "alarm0", [](Probe& p) { first(p.world(), "probe_b")->destroy(); });
                  },
                  {"2:alarm0:probe_a"}},
        AlarmCase{"SetInTheCreationEventOfAnInstanceMadeInAStep",
                  [](ProbeWorld& w) {
                    w.on("probe_a", "step", create("probe_c"), 2);
                    // Made in the step phase of frame 2, probe_c starts counting in frame 3 and
                    // fires in frame 4, the same timing as for an instance that was there before.
                    w.on("probe_c", "create", set_alarm(0, 2));
                  },
                  {"4:alarm0:probe_c"}},
        AlarmCase{"SetInTheCreationEventOfAnInstanceMadeInAnAlarm",
                  [](ProbeWorld& w) {
                    w.on("probe_a", "create", set_alarm(0, 2));
                    w.on("probe_a", "alarm0", create("probe_c"));
                    // Even a count of 1 cannot fire in the alarm phase that made the instance; it
                    // fires in frame 3.
                    w.on("probe_c", "create", set_alarm(0, 1));
                  },
                  {"2:alarm0:probe_a", "3:alarm0:probe_c"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Probe_a makes probe_c (at its position) in one event of frame 2; probe_c
// gets speed 7 in its creation event and notes its x when drawn.
struct CreationCase {
  const char* event;
  Lines frame2;
};
void PrintTo(const CreationCase& c, std::ostream* os) { *os << c.event; }

class CreationDuringAPhase : public ::testing::TestWithParam<CreationCase> {};

// The creation line must come straight after the event that made the instance, before the next
// instance's turn. The limit to frame 2 on the creating hook keeps it to a single probe_c.
TEST_P(CreationDuringAPhase, CreationRunsAtOnceAndTakesPartFromTheNextPhase) {
  ProbeWorld w;
  w.place("rm_one", "probe_a", 100, 100);
  w.place("rm_one", "probe_b", 100, 100);
  const std::string event = GetParam().event;
  if (event == "alarm0") w.on("probe_a", "create", set_alarm(0, 2));
  w.on("probe_a", event, create("probe_c"), 2);
  w.on("probe_c", "create", [](Probe& p) { p.speed = 7; });
  w.on("probe_c", "draw", [](Probe& p) { p.note("x=" + std::to_string(static_cast<int>(p.x))); });
  w.start("rm_one", true);
  w.frames(1);
  // The pointer goes down for the press case alone; in the others a press would add lines that the
  // expected traces do not have.
  w.frames(1, 100, 100, event == "press");
  EXPECT_EQ(w.trace().frame(2), GetParam().frame2);
}

// In the press case probe_c lies under the pointer but gets no press, and in the step case it gets
// no step. Both still give x=107: movement by speed comes after the whole step phase, so an
// instance made during it moves 7 before it is drawn. Made during drawing, it is not drawn until
// the next frame.
INSTANTIATE_TEST_SUITE_P(
    Phases, CreationDuringAPhase,
    ::testing::Values(
        CreationCase{"alarm0",
                     {"alarm0:probe_a", "create:probe_c", "step:probe_a", "step:probe_b", "step:probe_c",
                      "draw:probe_a", "draw:probe_b", "draw:probe_c", "x=107"}},
        CreationCase{"press",
                     {"press:probe_a", "create:probe_c", "press:probe_b", "step:probe_a", "step:probe_b",
                      "step:probe_c", "draw:probe_a", "draw:probe_b", "draw:probe_c", "x=107"}},
        CreationCase{"step",
                     {"step:probe_a", "create:probe_c", "step:probe_b", "draw:probe_a", "draw:probe_b",
                      "draw:probe_c", "x=107"}},
        CreationCase{"draw", {"step:probe_a", "step:probe_b", "draw:probe_a", "create:probe_c", "draw:probe_b"}}),
    [](const auto& info) { return std::string(info.param.event); });

// In frame 2, `who` destroys `whom` in `event`, then notes the count of whom's kind.
struct DestroyCase {
  const char* name;
  const char* event;
  const char* who;
  const char* whom;
  Lines frame2;
};
void PrintTo(const DestroyCase& c, std::ostream* os) { *os << c.name; }

class DestroyDuringAPhase : public ::testing::TestWithParam<DestroyCase> {};

TEST_P(DestroyDuringAPhase, DestroyRunsAtOnceAndNoFurtherEventsFollow) {
  const DestroyCase& c = GetParam();
  ProbeWorld w;
  w.place("rm_one", "probe_a", 100, 100);
  w.place("rm_one", "probe_b", 100, 100);
  // Alarms are set for both probes, so that probe_b has one due in the very frame in which it is
  // destroyed.
  if (std::string(c.event) == "alarm0") {
    w.on("probe_a", "create", set_alarm(0, 2));
    w.on("probe_b", "create", set_alarm(0, 2));
  }
  // A std::string copy, which the hook below captures by value and which compares by content when
  // the survivor is chosen.
  const std::string whom = c.whom;
  w.on(c.who, c.event,
       [whom](Probe& p) {
         // When a probe destroys itself, the hook goes on using p for the note. The object must
         // therefore outlive destroy() until its event has returned, although count() leaves it
         // out at once.
         p.world().find(whom, 0)->destroy();
         p.note("count=" + std::to_string(p.world().count(whom)));
       },
       2);
  w.start("rm_one", true);
  w.frames(1);
  w.frames(1, 100, 100, std::string(c.event) == "press");
  EXPECT_EQ(w.trace().frame(2), c.frame2);
  // One more frame shows that the destroyed instance stays away from every phase and that the
  // other one carries on as before.
  w.frames(1);
  const std::string survivor = whom == "probe_a" ? "probe_b" : "probe_a";
  EXPECT_EQ(w.trace().frame(3), (Lines{"step:" + survivor, "draw:" + survivor}));
}

// What the victim loses depends on its turn. Destroyed by an earlier instance in the step phase,
// it has neither step nor draw; destroyed by a later one, it has already stepped and loses only
// its draw.
INSTANTIATE_TEST_SUITE_P(
    Cases, DestroyDuringAPhase,
    ::testing::Values(
        DestroyCase{"LaterInstanceInAlarm", "alarm0", "probe_a", "probe_b",
                    {"alarm0:probe_a", "destroy:probe_b", "count=0", "step:probe_a", "draw:probe_a"}},
        DestroyCase{"LaterInstanceInPress", "press", "probe_a", "probe_b",
                    {"press:probe_a", "destroy:probe_b", "count=0", "step:probe_a", "draw:probe_a"}},
        DestroyCase{"LaterInstanceInStep", "step", "probe_a", "probe_b",
                    {"step:probe_a", "destroy:probe_b", "count=0", "draw:probe_a"}},
        DestroyCase{"ItselfInStep", "step", "probe_a", "probe_a",
                    {"step:probe_a", "destroy:probe_a", "count=0", "step:probe_b", "draw:probe_b"}},
        DestroyCase{"EarlierInstanceInStep", "step", "probe_b", "probe_a",
                    {"step:probe_a", "step:probe_b", "destroy:probe_a", "count=0", "draw:probe_b"}},
        DestroyCase{"LaterInstanceInDraw", "draw", "probe_a", "probe_b",
                    {"step:probe_a", "step:probe_b", "draw:probe_a", "destroy:probe_b", "count=0"}}),
    [](const auto& info) { return std::string(info.param.name); });

// In frame 2 probe_a asks for rm_two in `event` and notes "after" once the
// request is made. rm_two holds probe_c, which gets speed 5 in its creation
// event and notes its x when drawn.
struct RoomChangeCase {
  const char* event;
  // For the release case these are the lines of frame 3, since the pointer has to go down in frame
  // 2 before it can go up.
  Lines frame2;
};
void PrintTo(const RoomChangeCase& c, std::ostream* os) { *os << c.event; }

class RoomChangeInAnEvent : public ::testing::TestWithParam<RoomChangeCase> {};

TEST_P(RoomChangeInAnEvent, HappensWhenTheEventHasFinished) {
  ProbeWorld w;
  w.place("rm_one", "probe_a", 100, 100);
  w.place("rm_one", "probe_b", 100, 100);
  w.place("rm_two", "probe_c", 100, 100);
  const std::string event = GetParam().event;
  // Both alarms are due in frame 2; probe_b's must not fire in the old room.
  w.on("probe_a", "create", set_alarm(0, 2));
  w.on("probe_b", "create", set_alarm(0, 2));
  // The note after the request proves that goto_room only records the wish: the rest of the event
  // still runs in the old room.
  Hook go = [](Probe& p) {
    p.world().goto_room("rm_two");
    p.note("after");
  };
  // A creation event in mid-frame needs something to make the instance, so probe_a makes probe_d
  // in its step. The request then comes from an event nested in another, and the change waits for
  // both.
  if (event == "create") {
    w.on("probe_a", "step", create("probe_d"), 2);
    w.on("probe_d", "create", go);
  } else {
    w.on("probe_a", event, go, event == "release" ? 3 : 2);
  }
  w.on("probe_c", "create", [](Probe& p) { p.speed = 5; });
  w.on("probe_c", "draw", [](Probe& p) { p.note("x=" + std::to_string(static_cast<int>(p.x))); });
  w.start("rm_one", true);
  w.frames(1);
  if (event == "release") {
    w.frames(1, 100, 100, true);
    // Drops the lines of frames 1 and 2, among them both alarms, which fire in frame 2. That is
    // why the release case expects no alarm lines.
    w.trace().clear();
    w.frames(1, 100, 100, false);
    EXPECT_EQ(w.trace().frame(3), GetParam().frame2);
  } else {
    w.frames(1, 100, 100, event == "press");
    EXPECT_EQ(w.trace().frame(2), GetParam().frame2);
  }
  // Leaving a room runs room_end for its instances but no destroy event, although they are gone
  // afterwards.
  EXPECT_TRUE(w.trace().matching("destroy").empty());
  EXPECT_EQ(w.world().room_name(), "rm_two");
  EXPECT_EQ(w.world().count("probe_a") + w.world().count("probe_b"), 0);
  w.trace().clear();
  w.frames(1);
  // The first full frame in the new room moves probe_c once, from 100 to 105. The frame number
  // goes on counting across the change instead of starting again.
  EXPECT_EQ(w.trace().lines().back(), std::to_string(w.world().frame()) + ":x=105");
}

// The new room is drawn in the frame of the change, but its instances neither step nor move in it.
// So x is still 100 in spite of the speed of 5.
const Lines kNewRoom = {"room:rm_two", "create:probe_c", "draw:probe_c", "x=100"};
Lines then_new_room(Lines head) {
  head.insert(head.end(), kNewRoom.begin(), kNewRoom.end());
  return head;
}

// The change drops the rest of the old room's frame. After a request in alarm0, probe_b's due
// alarm never fires; after one in the press or step phase, both alarms have fired but probe_b
// misses its turn. In the create case probe_d already belongs to the room, so it gets room_end
// too.
INSTANTIATE_TEST_SUITE_P(
    Events, RoomChangeInAnEvent,
    ::testing::Values(
        RoomChangeCase{"alarm0", then_new_room({"alarm0:probe_a", "after", "room_end:probe_a",
                                                "room_end:probe_b"})},
        RoomChangeCase{"press", then_new_room({"alarm0:probe_a", "alarm0:probe_b", "press:probe_a", "after",
                                               "room_end:probe_a", "room_end:probe_b"})},
        RoomChangeCase{"release", then_new_room({"release:probe_a", "after", "room_end:probe_a",
                                                 "room_end:probe_b"})},
        RoomChangeCase{"step", then_new_room({"alarm0:probe_a", "alarm0:probe_b", "step:probe_a", "after",
                                              "room_end:probe_a", "room_end:probe_b"})},
        RoomChangeCase{"create", then_new_room({"alarm0:probe_a", "alarm0:probe_b", "step:probe_a",
                                                "create:probe_d", "after", "room_end:probe_a",
                                                "room_end:probe_b", "room_end:probe_d"})}),
    [](const auto& info) { return std::string(info.param.event); });

// The request comes from the first creation event, yet probe_b is still created before the room
// ends. All of it happens within start(), so every line belongs to frame 0.
TEST_F(TwoProbes, AChangeAskedForWhileARoomStartsFollowsItsCreation) {
  w.place("rm_two", "probe_c");
  w.on("probe_a", "create", [](Probe& p) { p.world().goto_room("rm_two"); });
  w.start();
  EXPECT_EQ(w.trace().frame(0), (Lines{"room:rm_one", "create:probe_a", "create:probe_b", "room_end:probe_a",
                                       "room_end:probe_b", "room:rm_two", "create:probe_c"}));
}

// The first alarm fires in frame 2. The restart in frame 3 creates a new probe_a, whose creation
// event sets the alarm again, and it fires in 3 + 2 = 5. Hooks belong to the kind, not the
// instance, so they serve the new one as well.
TEST_F(TwoProbes, RestartRunsRoomEndAndCreatesTheLayoutAfresh) {
  w.on("probe_a", "create", set_alarm(0, 2));
  w.on("probe_a", "step", [](Probe& p) { p.world().set_global("traced", 1); }, 1);
  w.on("probe_a", "step", [](Probe& p) { p.world().restart_room(); }, 3);
  w.start();
  // The id is kept rather than the pointer, because the restart replaces the instance.
  const int old_id = first(w.world(), "probe_a")->id();
  w.frames(6);
  EXPECT_EQ(w.trace().frame(3), (Lines{"step:probe_a", "room_end:probe_a", "room_end:probe_b", "room:rm_one",
                                       "create:probe_a", "create:probe_b"}));
  EXPECT_EQ(w.trace().matching(":alarm0"), (Lines{"2:alarm0:probe_a", "5:alarm0:probe_a"}));
  EXPECT_NE(first(w.world(), "probe_a")->id(), old_id);
  EXPECT_EQ(w.world().global("traced"), 1);
}

// Ending takes hold inside frame 2, after the event that asked for it. The two further frames
// asked for do not run, and the frame counter stays at 2.
TEST_F(TwoProbes, EndingTheAppStopsTheFrameAndEveryFrameAfter) {
  w.on("probe_a", "step", [](Probe& p) { p.world().end_game(); }, 2);
  w.start();
  w.frames(4);
  EXPECT_EQ(w.trace().frame(2), (Lines{"step:probe_a", "end"}));
  EXPECT_TRUE(w.world().ended());
  EXPECT_EQ(w.world().frame(), 2);
  EXPECT_TRUE(w.trace().frame(3).empty());
}

TEST_F(TwoProbes, GlobalsAreUnsetAtStartAndSurviveChangesOfRoom) {
  w.place("rm_three", "probe_d");
  w.on("probe_a", "step", [](Probe& p) {
    p.world().set_global("traced", 1);
    p.world().set_global("sys", 3);
    p.world().goto_room("rm_three");
  }, 1);
  w.on("probe_d", "step", [](Probe& p) { p.world().goto_room("rm_two"); }, 2);
  w.start();
  EXPECT_FALSE(w.world().has_global("traced"));
  // Reading a global that was never set gives 0, so only has_global tells unset from a stored 0.
  EXPECT_EQ(w.world().global("traced"), 0);
  w.frames(2);
  ASSERT_EQ(w.world().room_name(), "rm_two");
  EXPECT_EQ(w.world().globals(), (std::map<std::string, double>{{"sys", 3}, {"traced", 1}}));
}

// Starting in the last room, the steps try to pass both ends: next from rm_three and previous from
// rm_one each leave the room as it is.
TEST(RoomOrder, FollowingAndPrecedingRoomStopAtTheEndsOfTheOrder) {
  ProbeWorld w;
  for (const char* room : {"rm_one", "rm_two", "rm_three"}) w.place(room, "probe_d");
  const std::vector<std::pair<void (World::*)(), const char*>> steps = {
      {&World::goto_next_room, "rm_three"},     {&World::goto_previous_room, "rm_two"},
      {&World::goto_previous_room, "rm_one"},   {&World::goto_previous_room, "rm_one"},
      {&World::goto_next_room, "rm_two"},       {&World::restart_room, "rm_two"}};
  w.start("rm_three");
  for (size_t i = 0; i < steps.size(); ++i) {
    const long frame = static_cast<long>(i) + 1;
    // Each hook is bound to one frame, so those added in earlier rounds stay quiet. The probe_d
    // placed in every room makes sure that one is there to run it.
    w.on("probe_d", "step", [op = steps[i].first](Probe& p) { (p.world().*op)(); }, frame);
    w.frames(1);
    EXPECT_EQ(w.world().room_name(), steps[i].second) << "step " << frame;
  }
}

}  // namespace
}  // namespace ts::test
