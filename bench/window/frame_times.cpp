// Frame times of a windowed program, measured from outside its code: loaded
// with LD_PRELOAD, this library stands in front of SDL's calls that put a
// picture on the screen and the calls a frame loop sleeps in, and passes each
// on to SDL unchanged. For every picture put on the screen it writes one line
// to the file named by FRAME_TIMES_FILE:
//
//   <unix time> <busy ms> <ms since the last picture> <rectangles, 0 = whole>
//
// "busy" is the time the loop worked for this picture: from whichever came
// last, the end of its last sleep (SDL_Delay, SDL_WaitEventTimeout,
// SDL_WaitEvent) or the last picture, to the moment SDL has sent this one.
// It includes everything the loop did meanwhile: input, the frames it ran,
// drawing, scaling and sending.
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

int out_fd() {
  static const int fd = [] {
    const char* file = std::getenv("FRAME_TIMES_FILE");
    return file ? open(file, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644) : -1;
  }();
  return fd;
}

double now(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double last_wake = 0;     // monotonic seconds: the end of the last sleep
double last_picture = 0;  // monotonic seconds: the last picture sent

void woke() { last_wake = now(CLOCK_MONOTONIC); }

void picture_sent(int rects) {
  const double t = now(CLOCK_MONOTONIC);
  const double from = last_wake > last_picture ? last_wake : last_picture;
  const double since = last_picture > 0 ? (t - last_picture) * 1000 : 0;
  const double busy = from > 0 ? (t - from) * 1000 : 0;
  last_picture = t;
  if (out_fd() < 0) return;
  char line[128];
  const int n = std::snprintf(line, sizeof line, "%.6f %.3f %.3f %d\n", now(CLOCK_REALTIME), busy, since, rects);
  if (n > 0) (void)!write(out_fd(), line, static_cast<size_t>(n));
}

template <typename F>
F next(const char* name) {
  void* f = dlsym(RTLD_NEXT, name);
  if (!f) {
    std::fprintf(stderr, "frame_times: no %s to stand in front of\n", name);
    std::abort();
  }
  return reinterpret_cast<F>(f);
}

}  // namespace

extern "C" {

void SDL_Delay(Uint32 ms) {
  static const auto real = next<void (*)(Uint32)>("SDL_Delay");
  real(ms);
  woke();
}

int SDL_WaitEventTimeout(SDL_Event* event, int timeout) {
  static const auto real = next<int (*)(SDL_Event*, int)>("SDL_WaitEventTimeout");
  const int r = real(event, timeout);
  woke();
  return r;
}

int SDL_WaitEvent(SDL_Event* event) {
  static const auto real = next<int (*)(SDL_Event*)>("SDL_WaitEvent");
  const int r = real(event);
  woke();
  return r;
}

int SDL_UpdateWindowSurface(SDL_Window* window) {
  static const auto real = next<int (*)(SDL_Window*)>("SDL_UpdateWindowSurface");
  const int r = real(window);
  picture_sent(0);
  return r;
}

int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
  static const auto real = next<int (*)(SDL_Window*, const SDL_Rect*, int)>("SDL_UpdateWindowSurfaceRects");
  const int r = real(window, rects, count);
  picture_sent(count);
  return r;
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
  static const auto real = next<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
  real(renderer);
  picture_sent(0);
}

}  // extern "C"
