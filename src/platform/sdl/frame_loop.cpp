#include "platform/sdl/frame_loop.hpp"

#include <algorithm>

#include "platform/sdl/frame_pacer.hpp"

namespace ts {

void run_frame_loop(FrameLoopHost& host, FramePacer& pacer, const FrameLoopOptions& options) {
  double last = host.now();
  int still_frames = 0;  // frames in a row that drew nothing
  bool started = false;  // the first frame runs at once, not a period after the start
  // Runs `due` frames and shows them.
  const auto run = [&](int due) {
    bool drew = false;
    int ran = 0;
    for (; ran < due && !host.done(); ++ran) drew |= host.run_frame();
    if (ran == 0) return;
    still_frames = drew ? 0 : still_frames + ran;
    host.show(drew);
  };
  const auto elapsed = [&] {
    const double now = host.now();
    const double seconds = now - last;
    last = now;
    return seconds;
  };
  while (!host.done()) {
    // The first frame is drawn and shown before the window's first events
    // are handled (it is mapped already; those events would show it empty).
    if (started) {
      if (host.held()) host.wait_for_input(0.2);
      if (host.take_input()) still_frames = 0;
      if (host.done()) break;
    }
    if (host.held()) {
      elapsed();
      pacer.reset();  // the time away is not owed
      continue;
    }
    const int speed = host.speed();
    int due = pacer.advance(elapsed(), speed);
    if (!started) due = std::max(due, 1);
    started = true;
    if (due > 0) {
      run(due);
      continue;
    }
    const double period = 1.0 / std::max(1, speed);
    const double next = pacer.until_next(speed);
    const long quiet = options.sleep_when_quiet ? host.quiet_frames() : 0;
    if (quiet > 0 || (options.still_after > 0 && still_frames >= options.still_after)) {
      // Until the first frame that may change something, or for a still
      // window two periods; input wakes it. The frames that came due
      // meanwhile came before that input, and run without it.
      host.wait_for_input(
          std::min(next + static_cast<double>(std::max(quiet, 1L)) * period, std::max(next, options.longest_sleep)));
      run(pacer.advance(elapsed(), speed, quiet));
    } else {
      // Until the next frame is due (a millisecond late at most, which the
      // pacer's accounting absorbs) rather than spin for it. Input waits for
      // the frame it lands in, so that what arrives together (a move and the
      // press after it) is seen together; waking for each event would also
      // cost more.
      host.sleep(next);
    }
  }
}

}  // namespace ts
