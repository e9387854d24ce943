// What putting a picture on the screen costs any SDL program that draws in
// software, the floor the app's windowed frame times stand on: a window of
// the size given, its surface filled anew each time (as a frame's picture
// is written), then sent to the screen whole or as one small rectangle, 120
// times, 16 ms apart. Prints the median and the 99th percentile of the send
// (SDL_UpdateWindowSurface / SDL_UpdateWindowSurfaceRects, which wait until
// the X server has taken the picture), and the CPU the program used for a
// picture, filling included.
//
//   present_floor WIDTH HEIGHT
#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kTimes = 120;

struct Figures {
  double median, p99, cpu_ms;
};

double cpu_seconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

template <class Send>
Figures time_sends(SDL_Window* window, SDL_Surface* surface, Send send) {
  std::vector<double> ms;
  const double cpu0 = cpu_seconds();
  for (int i = 0; i < kTimes; ++i) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, static_cast<Uint8>(i), 200, 100));
    const Uint64 t0 = SDL_GetPerformanceCounter();
    send(window);
    ms.push_back(static_cast<double>(SDL_GetPerformanceCounter() - t0) * 1000 / SDL_GetPerformanceFrequency());
    SDL_Delay(16);
  }
  const double cpu = (cpu_seconds() - cpu0) * 1000 / kTimes;
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms[ms.size() * 99 / 100], cpu};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: present_floor WIDTH HEIGHT\n");
    return 2;
  }
  const int w = std::atoi(argv[1]), h = std::atoi(argv[2]);
  // The window surface as the app has it: X shared memory, not a texture of
  // a GL renderer.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (w <= 0 || h <= 0 || SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "present_floor: %s\n", w <= 0 || h <= 0 ? "bad size" : SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("present_floor", 0, 0, w, h, 0);
  SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
  if (!surface) {
    std::fprintf(stderr, "present_floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_UpdateWindowSurface(window);
  const Figures whole = time_sends(window, surface, [](SDL_Window* win) { SDL_UpdateWindowSurface(win); });
  const Figures small = time_sends(window, surface, [](SDL_Window* win) {
    const SDL_Rect r{100, 100, 64, 64};
    SDL_UpdateWindowSurfaceRects(win, &r, 1);
  });
  std::printf("%d x %d: whole picture median %.1f ms, 99th percentile %.1f ms, CPU %.2f ms a picture; a 64 x 64 "
              "rectangle median %.1f ms, 99th percentile %.1f ms, CPU %.2f ms a picture\n",
              w, h, whole.median, whole.p99, whole.cpu_ms, small.median, small.p99, small.cpu_ms);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
