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
#include "tracing/hint.hpp"
#include "tracing/trace_paths.hpp"

namespace ts {
namespace {

// Traces the strokes (all, or all but one) and lets the room run on.
struct TraceResult {
  bool traced = false;
  int next_buttons = 0;
  int refresh_buttons = 0;
};

// `shift`: how far right of the paths the room's strokes stand (the palette on the left).
TraceResult trace(test::Run& run, const std::string& room, long skip = -1, double shift = 0) {
  run.frames(1);
  const auto& strokes = test::tracing_paths().at(room);
  for (size_t s = 0; s < strokes.size(); ++s) {
    if (static_cast<long>(s) == skip) continue;
    test::Stroke stroke = strokes[s];
    for (Vec2& p : stroke) p.x += shift;
    run.script(test::trace_script(stroke));
  }
  // Stars still falling hold completion back; then the celebration takes a second.
  for (int i = 0; i < 400 && run.world().global("traced") == 0; ++i) run.frames(1);
  run.frames(90);
  TraceResult r;
  r.traced = run.world().global("traced") == 1;
  r.next_buttons = run.world().count("obj_button");
  r.refresh_buttons = run.world().count("obj_refresh_btn");
  return r;
}

TraceResult trace(const std::string& room, long skip = -1) {
  test::Run run(room);
  return trace(run, room, skip);
}

// Whether a box lies wholly on the canvas of a room with the palette on the left.
bool on_left_canvas(const Box& b) { return b.left >= 192 && b.right <= 1920 && b.top >= 0 && b.bottom <= 1080; }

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

// With the palette on the left for a left-handed child, every room's glyph,
// checkpoints, hint, Next and Refresh stand on the canvas, right of the
// sidebar, and the strokes traced where they now stand complete the room.
TEST_P(TracingRoomGroup, WithThePaletteOnTheLeftAllStaysOnTheCanvasAndTheStrokesComplete) {
  Settings left;
  left.palette_left = true;
  for (const std::string& name : rooms()) {
    SCOPED_TRACE(name);
    test::Run run(SessionOptions{.seed = 1, .room = name, .start_settings = left});
    for (Instance* i : run.world().instances()) {
      SCOPED_TRACE(i->kind().name);
      // (The hint waits hidden where it is placed until it shows, on the strokes.)
      if (const std::optional<Box> box = i->bbox(); box && i->kind().name != "obj_hint") {
        EXPECT_TRUE(on_left_canvas(*box));
      }
      if (i->kind().name == "obj_zero" && i->sprite) {
        const double left = i->x - i->sprite->xorigin, top = i->y - i->sprite->yorigin;
        EXPECT_TRUE(on_left_canvas({left, top, left + i->sprite->width, top + i->sprite->height}));
      }
    }
    run.frames(4 * 60);  // the hint shows after three seconds with the finger up
    const auto* hint = dynamic_cast<const tracing::Hint*>(run.world().find("obj_hint", 0));
    ASSERT_TRUE(hint && !hint->part().empty());
    const Vec2 end = test::tracing_paths().at(name).front().back();
    EXPECT_EQ(hint->part().back(), (Vec2{end.x + 192, end.y}))
        << "the hint travels the first stroke where it now stands";
    const TraceResult r = trace(run, name, -1, 192);
    EXPECT_TRUE(r.traced);
    ASSERT_EQ(r.next_buttons, 1);
    ASSERT_EQ(r.refresh_buttons, 1);
    for (const char* button : {"obj_button", "obj_refresh_btn"})
      EXPECT_TRUE(on_left_canvas(*run.world().find(button, 0)->bbox())) << button;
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
