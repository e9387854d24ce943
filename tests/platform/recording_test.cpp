// A live session's input, as the window queues it and --record writes it,
// replays headless exactly: the same input in the same frames.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/headless/script_writer.hpp"
#include "platform/sdl/pointer_queue.hpp"
#include "support/harness.hpp"

namespace ts {
namespace {

struct Input {
  enum { Move, Press, Release, Frame } what;
  double x = 0, y = 0;
};

// Input as it came from the window, and frames between: a tap quicker than a
// frame, a drag, a press held over several frames.
const std::vector<Input> kSession = {
    {Input::Frame},         {Input::Move, 10.25, 20.5}, {Input::Frame},          {Input::Press, 960, 540},
    {Input::Release, 961, 540}, {Input::Frame},         {Input::Frame},          {Input::Frame},
    {Input::Press, 300, 300}, {Input::Move, 310, 305},  {Input::Frame},          {Input::Move, 320, 310},
    {Input::Frame},         {Input::Frame},           {Input::Release, 330, 315}, {Input::Frame},
    {Input::Frame},
};

TEST(Recording, QueuedInputIsWrittenFrameByFrame) {
  PointerQueue queue;
  std::ostringstream text;
  double x = 0, y = 0;
  bool held = false;
  {
    ScriptWriter writer(text, 42, "rm_menu");
    for (const Input& in : kSession) {
      if (in.what == Input::Move) queue.move(in.x, in.y);
      if (in.what == Input::Press) queue.press(in.x, in.y);
      if (in.what == Input::Release) queue.release(in.x, in.y);
      if (in.what == Input::Frame) {
        queue.next_frame(x, y, held);
        writer.frame(x, y, held);
      }
    }
  }
  EXPECT_EQ(text.str(),
            "# --seed 42\n# --room rm_menu\n# replay: tracespell --headless --seed 42 --room rm_menu --script FILE\n"
            "frames 1\npointer 10.25 20.5\nframes 1\n"
            "pointer 960 540\ndown\nframes 1\npointer 961 540\nup\nframes 2\n"  // the quick tap takes two frames
            "pointer 300 300\ndown\nframes 1\npointer 320 310\nframes 2\n"     // moves after a press wait a frame
            "pointer 330 315\nup\nframes 2\n");
}

TEST(Recording, ReplaysToTheSameWorld) {
  // Drive a world directly with the queued input, and replay what was written.
  test::Run live("rm_menu", 42);
  PointerQueue queue;
  std::ostringstream text;
  double x = 0, y = 0;
  bool held = false;
  {
    ScriptWriter writer(text, 42, "rm_menu");
    for (int round = 0; round < 3; ++round) {
      for (const Input& in : kSession) {
        const double qx = ScriptWriter::quantise(in.x + round / 3.0), qy = ScriptWriter::quantise(in.y);
        if (in.what == Input::Move) queue.move(qx, qy);
        if (in.what == Input::Press) queue.press(qx, qy);
        if (in.what == Input::Release) queue.release(qx, qy);
        if (in.what == Input::Frame) {
          queue.next_frame(x, y, held);
          writer.frame(x, y, held);
          live.world().set_input(x, y, held);
          live.world().run_frame();
        }
      }
    }
  }
  test::Run replay("rm_menu", 42);
  replay.script(text.str());
  live.script("dump");
  replay.script("dump");
  EXPECT_EQ(live.records(), replay.records());
  EXPECT_EQ(live.world().frame(), replay.world().frame());
  EXPECT_EQ(live.world().pointer().x, replay.world().pointer().x);
}

}  // namespace
}  // namespace ts
