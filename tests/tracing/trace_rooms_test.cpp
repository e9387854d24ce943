// Tracing the 152 rooms through the real world as a child would: the strokes
// in writing order, from their starts, complete every room and bring up Next
// and Refresh; leaving out any one stroke, or scribbling across the glyph,
// does not complete it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/world.hpp"
#include "support/harness.hpp"
#include "tracing/trace_paths.hpp"

namespace ts {
namespace {

// Traces the strokes (all, or all but one) and lets the room run on.
struct TraceResult {
  bool traced = false;
  int next_buttons = 0;
  int refresh_buttons = 0;
};

TraceResult trace(const std::string& room, long skip = -1) {
  test::Run run(room);
  run.frames(1);
  const auto& strokes = test::tracing_paths().at(room);
  for (size_t s = 0; s < strokes.size(); ++s)
    if (static_cast<long>(s) != skip) run.script(test::trace_script(strokes[s]));
  // Stars still falling hold completion back; then the celebration takes a second.
  for (int i = 0; i < 400 && run.world().global("traced") == 0; ++i) run.frames(1);
  run.frames(90);
  TraceResult r;
  r.traced = run.world().global("traced") == 1;
  r.next_buttons = run.world().count("obj_button");
  r.refresh_buttons = run.world().count("obj_refresh_btn");
  return r;
}

// The traces run long, so the rooms come in four groups that run apart.
class TracingRoomGroup : public ::testing::TestWithParam<int> {
 protected:
  std::vector<std::string> rooms() const {
    const auto all = test::tracing_rooms();
    const size_t begin[] = {0, 50, 100, 126, 152};
    return {all.begin() + begin[GetParam()], all.begin() + begin[GetParam() + 1]};
  }
};

TEST_P(TracingRoomGroup, TracingTheStrokesInOrderCompletesTheRoom) {
  for (const std::string& name : rooms()) {
    SCOPED_TRACE(name);
    const TraceResult r = trace(name);
    EXPECT_TRUE(r.traced);
    EXPECT_EQ(r.next_buttons, 1);
    EXPECT_EQ(r.refresh_buttons, 1);
  }
}

TEST_P(TracingRoomGroup, LeavingOutAnyOneStrokeLeavesTheRoomIncomplete) {
  for (const std::string& name : rooms()) {
    const size_t n = test::tracing_paths().at(name).size();
    for (size_t skip = 0; skip < n; ++skip) {
      SCOPED_TRACE(name + " without stroke " + std::to_string(skip));
      EXPECT_FALSE(trace(name, static_cast<long>(skip)).traced);
    }
  }
}

TEST_P(TracingRoomGroup, AnOffPathScribbleDoesNotComplete) {
  // A zigzag over the whole canvas, rows 150 pixels apart: it crosses every
  // glyph many times but follows none.
  std::ostringstream scribble;
  scribble << "pointer 20 40\ndown\nframes 1\n";
  for (int row = 0; row < 7; ++row) {
    const double y = 40 + 150 * row;
    for (int x = 20; x <= 1700; x += 40) scribble << "pointer " << (row % 2 ? 1720 - x : x) << " " << y << "\nframes 1\n";
  }
  scribble << "up\nframes 150\n";
  for (const std::string& name : rooms()) {
    SCOPED_TRACE(name);
    test::Run run(name);
    run.script(scribble.str());
    EXPECT_EQ(run.world().global("traced"), 0);
    EXPECT_GT(run.world().count("obj_dot"), 0);
  }
}

std::string group_name(const ::testing::TestParamInfo<int>& info) {
  static const char* const names[] = {"Numbers1To50", "Numbers51To100", "Capitals", "SmallLetters"};
  return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(Rooms, TracingRoomGroup, ::testing::Range(0, 4), group_name);

}  // namespace
}  // namespace ts
