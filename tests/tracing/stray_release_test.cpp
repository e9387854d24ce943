// A stroke that began on the canvas and is let go over home, Next or Refresh
// is part of the painting, not a tap: the room stays and so does the paint.
// A press that began on the button is a tap, also when it slides a little
// before it is let go.
#include <gtest/gtest.h>

#include "trace_paths.hpp"
#include "tracing_fixture.hpp"

namespace ts::tracing {
namespace {

using test::TraceRoom;

constexpr const char* kRoom = "rm_numbers_01";

struct ButtonCase {
  const char* name;
  double x, y;          // the button's place
  bool after_trace;     // Next and Refresh come up only once the room is traced
  const char* goes_to;  // the room its tap leads to
};
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

const ButtonCase kButtons[] = {
    {"home", 130, 130, false, "rm_menu"},
    {"next", kNextX, kNextY, true, "rm_numbers_02"},
    {"refresh", kRefreshX, kRefreshY, true, kRoom},
};

std::string at(double x, double y) { return "pointer " + std::to_string(x) + " " + std::to_string(y) + "\n"; }

// The room, traced first where the button needs it, with Next and Refresh at rest.
std::unique_ptr<TraceRoom> room_for(const ButtonCase& c) {
  auto room = std::make_unique<TraceRoom>(kRoom);
  if (c.after_trace) {
    for (const ts::test::Stroke& stroke : ts::test::tracing_paths().at(kRoom))
      room->script(ts::test::trace_script(stroke));
    EXPECT_GT(room->run_until_traced(), 0);
    room->script("frames 120");
    EXPECT_EQ(room->count("obj_button"), 1);
  }
  return room;
}

class StrayRelease : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(StrayRelease, AStrokeFromTheCanvasLetGoOverTheButtonIsNoTap) {
  const ButtonCase& c = GetParam();
  auto room = room_for(c);
  const size_t clicks = room->run->sound_frames("snd_button").size();
  // From the middle of the canvas, a little wobbly, ending on the button.
  room->script(at(900, 600) + "down\nframes 1\n" + at((900 + c.x) / 2 + 7, (600 + c.y) / 2 - 5) + "frames 1\n" +
               at(c.x + 3, c.y - 2) + "frames 1\n" + at(c.x, c.y) + "frames 1\nup\nframes 60");
  EXPECT_EQ(room->run->rooms(), std::vector<std::string>{kRoom});
  EXPECT_EQ(room->run->sound_frames("snd_button").size(), clicks) << "no click";
  if (!c.after_trace) {
    EXPECT_TRUE(room->painted(900, 600));
    EXPECT_TRUE(room->painted(static_cast<int>(c.x), static_cast<int>(c.y))) << "the paint goes under the button";
  }
}

TEST_P(StrayRelease, APressOnTheButtonSlidingALittleIsATap) {
  const ButtonCase& c = GetParam();
  auto room = room_for(c);
  room->script(at(c.x - 6, c.y + 4) + "down\nframes 1\n" + at(c.x + 2, c.y) + "frames 1\n" + at(c.x + 5, c.y - 3) +
               "frames 1\nup\nframes 60");
  const std::vector<std::string> rooms = room->run->rooms();
  ASSERT_EQ(rooms.size(), 2u);
  EXPECT_EQ(rooms.back(), c.goes_to);
}

INSTANTIATE_TEST_SUITE_P(Buttons, StrayRelease, ::testing::ValuesIn(kButtons),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ts::tracing
