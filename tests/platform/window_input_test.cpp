// The window's input and clock as the frame loop sees them: mouse and one
// finger in room pixels through the letterbox, and frames paced with the
// catch-up bounded.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/sdl/frame_pacer.hpp"
#include "platform/sdl/window_input.hpp"

namespace ts {
namespace {

SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
  }
  return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

struct Frame {
  double x, y;
  bool held;
  bool operator==(const Frame&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Frame& f) { return o << "(" << f.x << ", " << f.y << ", " << f.held << ")"; }

TEST(WindowInput, MouseAndOneFingerDriveThePointerThroughTheLetterbox) {
  // A 1000 x 800 window unless a case says otherwise: the room is scaled by
  // 1000/1920 with bars of 118.75 px above and below. A 2320 x 1080 window
  // shows it at scale 1 between bars of 200 px left and right; a 1920 x 1480
  // one between bars of 200 px above and below. On a double-density screen
  // the output has twice the window's pixels and the letterbox is measured
  // on the output.
  struct Case {
    const char* what;
    int output_scale;
    std::vector<SDL_Event> events;  // an empty event: a frame runs
    std::vector<Frame> frames;
    int width = 1000;
    int height = 800;
  };
  const SDL_Event frame{};
  const Case cases[] = {
      {"mouse click",
       1,
       {mouse(SDL_MOUSEMOTION, 100, 200), frame, mouse(SDL_MOUSEBUTTONDOWN, 500, 400), frame,
        mouse(SDL_MOUSEBUTTONUP, 500, 400), frame},
       {{192, 156, false}, {960, 540, true}, {960, 540, false}}},
      {"on the bar above the room", 1, {mouse(SDL_MOUSEMOTION, 0, 0), frame}, {{0, -228, false}}},
      {"double-density output", 2, {mouse(SDL_MOUSEMOTION, 100, 200), frame}, {{192, 156, false}}},
      {"a finger: normalised to the window",
       1,
       {finger(SDL_FINGERDOWN, 7, 0.1f, 0.25f), frame, finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f), frame,
        finger(SDL_FINGERUP, 7, 0.5f, 0.5f), frame},
       {{192, 156, true}, {960, 540, true}, {960, 540, false}}},
      {"a second finger is ignored until the first lifts",
       1,
       {finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), frame, finger(SDL_FINGERDOWN, 2, 0.1f, 0.25f),
        finger(SDL_FINGERMOTION, 2, 0.1f, 0.25f), finger(SDL_FINGERUP, 2, 0.1f, 0.25f), frame,
        finger(SDL_FINGERUP, 1, 0.5f, 0.5f), frame, finger(SDL_FINGERDOWN, 2, 0.1f, 0.25f), frame},
       {{960, 540, true}, {960, 540, true}, {960, 540, false}, {192, 156, true}}},
      {"mouse events made up from touches are ignored",
       1,
       {mouse(SDL_MOUSEBUTTONDOWN, 100, 200, SDL_TOUCH_MOUSEID), mouse(SDL_MOUSEMOTION, 500, 400, SDL_TOUCH_MOUSEID),
        frame},
       {{0, 0, false}}},
      {"wide window: a click beside the bars, one on the middle, one on the left bar",
       1,
       {mouse(SDL_MOUSEBUTTONDOWN, 300, 100), frame, mouse(SDL_MOUSEBUTTONUP, 1160, 540), frame,
        mouse(SDL_MOUSEMOTION, 100, 900), frame},
       {{100, 100, true}, {960, 540, false}, {-100, 900, false}},
       2320,
       1080},
      {"wide window: the room's right edge and a finger", 1,
       {mouse(SDL_MOUSEMOTION, 2119, 1079), frame, finger(SDL_FINGERDOWN, 3, 0.25f, 0.5f), frame},
       {{1919, 1079, false}, {380, 540, true}}, 2320, 1080},
      {"wide window on a double-density output", 2, {mouse(SDL_MOUSEMOTION, 300, 100), frame},
       {{100, 100, false}}, 2320, 1080},
      {"tall window: a click below the top bar", 1,
       {mouse(SDL_MOUSEBUTTONDOWN, 100, 300), frame, mouse(SDL_MOUSEBUTTONUP, 1800, 1279), frame},
       {{100, 100, true}, {1800, 1079, false}}, 1920, 1480},
      {"tall window: a finger on the bottom bar", 1, {finger(SDL_FINGERDOWN, 4, 0.5f, 1.0f), frame},
       {{960, 1280, true}}, 1920, 1480},
      {"a tap within one frame is a press frame and a release frame",
       1,
       {mouse(SDL_MOUSEBUTTONDOWN, 500, 400), mouse(SDL_MOUSEBUTTONUP, 500, 400), frame, frame, frame},
       {{960, 540, true}, {960, 540, false}, {960, 540, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WindowInput input;
    const int s = c.output_scale;
    const int w = c.width, h = c.height;
    input.set_geometry(w, h, w * s, h * s, Letterbox::fit(w * s, h * s, 1920, 1080));
    std::vector<Frame> got;
    Frame state{0, 0, false};
    for (const SDL_Event& e : c.events) {
      if (e.type == 0) {
        input.next_frame(state.x, state.y, state.held);
        got.push_back(state);
      } else {
        input.handle(e);
      }
    }
    EXPECT_EQ(got, c.frames);
  }
}

TEST(FramePacer, RunsAtTheRoomSpeedAndCatchesUpAtMostFourFrames) {
  struct Step {
    double seconds;
    int frames;
  };
  const Step steps[] = {
      {0.010, 0},      {0.010, 1},   // 20 ms: one frame of 16.7 ms, 3.3 ms owed
      {1.0 / 60, 1},                 // one period later: one more
      {2.0, 4},                      // a stall of two seconds: four frames, the rest let go
      {0.001, 0},                    // nothing left owed from the stall
      {4.5 / 60, 4},
  };
  FramePacer pacer(4);
  for (const Step& s : steps) EXPECT_EQ(pacer.advance(s.seconds, 60), s.frames) << s.seconds;
  pacer.reset();
  EXPECT_NEAR(pacer.until_next(60), 1.0 / 60, 1e-12);
  EXPECT_EQ(pacer.advance(1.0 / 30 + 1e-9, 30), 1);
}

}  // namespace
}  // namespace ts
