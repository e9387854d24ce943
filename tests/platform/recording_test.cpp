// A live session's input, as the window queues it and --record writes it,
// replays headless exactly: the same input in the same frames.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "session/script_writer.hpp"
#include "platform/sdl/pointer_queue.hpp"
#include "process.hpp"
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

namespace fs = std::filesystem;

// A scratch folder, removed afterwards.
struct Scratch {
  fs::path dir;
  Scratch() {
    char name[] = "/tmp/tracespell-record-XXXXXX";
    dir = mkdtemp(name);
  }
  ~Scratch() { fs::remove_all(dir); }
  std::string path(const std::string& name) const { return (dir / name).string(); }
};

using test::frames_in;

// Written to a file, the recording is there as the session goes: each line
// at once and the frames counted at most kFramesPerLine behind.
TEST(Recording, AFileHoldsTheSessionAsItGoes) {
  Scratch s;
  const std::string file = s.path("session.script");
  ScriptWriter writer(file, 9, "");
  for (int i = 0; i < 75; ++i) writer.frame(0, 0, false);
  writer.frame(5, 6, true);
  EXPECT_EQ(test::read_text(file),
            "# --seed 9\n# replay: tracespell --headless --seed 9 --script FILE\n"
            "frames 30\nframes 30\nframes 15\npointer 5 6\ndown\n");
  EXPECT_TRUE(writer.finish());
  EXPECT_EQ(frames_in(test::read_text(file)), 76);
}

TEST(Recording, AFileThatCannotBeWrittenIsSaid) {
  try {
    ScriptWriter writer(std::string("/dev/full"), 9, "");
    FAIL() << "a recording to a full disk was taken";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "No space left on device");
  }
  EXPECT_THROW(ScriptWriter(std::string("/nonexistent/folder/session.script"), 9, ""), std::runtime_error);
}

// The windowed app ended by a signal in the middle of a session: its
// recording replays to the frame it reached, the main menu included.
TEST(Recording, ASessionEndedByASignalReplaysToWhereItWas) {
  for (const int sig : {SIGHUP, SIGQUIT, SIGPIPE}) {
    Scratch s;
    const std::string log = s.path("live.log"), rec = s.path("session.script");
    // The child's progress and the settings of a windowed run go to folders of their own, not the user's.
    test::Process app({TRACESPELL_BINARY, "--seed", "5", "--log", log, "--record", rec},
                      {{"SDL_VIDEODRIVER", "offscreen"},
                       {"SDL_AUDIODRIVER", "dummy"},
                       {"XDG_DATA_HOME", s.path("data")},
                       {"XDG_CONFIG_HOME", s.path("config")}},
                      s.path("app.out"), s.path("app.err"));
    // The title room moves on at frame 130: sent just after, the signal
    // finds frames counted that no `frames` line holds yet.
    ASSERT_TRUE(test::eventually([&] { return test::read_text(log).find("\"room\":\"rm_menu\"") != std::string::npos; }, 120))
        << test::read_text(s.path("app.err"));
    app.signal(sig);
    const auto status = app.wait(60);
    ASSERT_TRUE(status.has_value()) << "signal " << sig << " did not end the app";
    EXPECT_EQ(*status, 128 + sig) << test::read_text(s.path("app.err"));

    const std::string script = test::read_text(rec);
    EXPECT_GE(frames_in(script), 130) << "signal " << sig << ":\n" << script;
    const auto replay = test::run_binary({"--headless", "--seed", "5", "--script", rec});
    ASSERT_EQ(replay.status, 0) << replay.err;
    EXPECT_NE(replay.out.find(R"({"frame":130,"type":"room","room":"rm_menu"})"), std::string::npos) << replay.out;
  }
}

}  // namespace
}  // namespace ts
