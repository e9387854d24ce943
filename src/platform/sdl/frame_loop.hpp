// The window's frame loop, apart from the window: frames run at the room
// speed by a clock; after a stall at most a few frames are caught up.
//
// A still room sleeps. When the session says that the coming frames change
// nothing while the pointer stays as it is (Session::quiet_frames), the loop
// waits for input, or until the first frame that may change something is
// due, instead of waking for each frame. Those frames still run: on waking,
// every frame that came due while it waited runs at once, before the input
// that woke it is taken, so each frame gets the input it would have had if
// the loop had woken for every frame (input that arrives between two
// frames' times lands in the later). The frame count, and everything timed
// by it, is the same as a run that never slept.
#pragma once

namespace ts {

class FramePacer;

// What the loop runs on: the window, or a test's clock and script.
class FrameLoopHost {
 public:
  virtual ~FrameLoopHost() = default;
  // Seconds on a steady clock.
  virtual double now() = 0;
  // Sleeps `seconds`; input that arrives meanwhile waits for the next take_input().
  virtual void sleep(double seconds) = 0;
  // Sleeps at most `seconds`, less when input arrives; the input waits.
  virtual void wait_for_input(double seconds) = 0;
  // Takes the input waiting: pointer input is queued for the frames to come,
  // window events are acted on. True when pointer input came.
  virtual bool take_input() = 0;
  // True once the loop is to end (the window closed, the app ended).
  virtual bool done() = 0;
  // True while frames are held (the window minimised or hidden).
  virtual bool held() = 0;
  // Frames a second.
  virtual int speed() = 0;
  // Runs one frame with the pointer input queued for it; true when it drew.
  virtual bool run_frame() = 0;
  // After the frames run together: `drew` when any of them drew.
  virtual void show(bool drew) = 0;
  // How many of the coming frames change nothing while no more input comes:
  // 0 while pointer input waits in the queue.
  virtual long quiet_frames() = 0;
};

struct FrameLoopOptions {
  // Sleep through quiet frames (off: wake for every frame).
  bool sleep_when_quiet = true;
  // A window in which nothing has been drawn for this many frames, though
  // it cannot say it is quiet, waits two frame periods at a time (0: never).
  int still_after = 30;
  // The longest sleep through quiet frames, in seconds: what a wake owes
  // stays a few milliseconds of frames to run.
  double longest_sleep = 1.0;
};

// Runs frames until host.done().
void run_frame_loop(FrameLoopHost& host, FramePacer& pacer, const FrameLoopOptions& options = {});

}  // namespace ts
