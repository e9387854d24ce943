// The floor the app's resource figures are held against: the least a program
// can do in an SDL window for the same input. It opens a window as the app
// does (the same size, resizable, the window surface without OpenGL), paints
// it white, and while the left button is held draws one filled circle per
// motion event straight into the window surface, sending only the changed
// rectangles to the screen. It sleeps in SDL_WaitEvent between events.
//
//   bare_sdl [--log FILE] [other options, ignored]
//
// --log writes the app's "shown" record once the first picture is on the
// screen, so that bench/perf.sh measures both programs the same way.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kRadius = 24;  // about the app's brush at 1280 x 720

void disc(SDL_Surface* s, int cx, int cy, Uint32 colour, std::vector<SDL_Rect>& changed) {
  SDL_Rect r{cx - kRadius, cy - kRadius, 2 * kRadius + 1, 2 * kRadius + 1};
  SDL_Rect whole{0, 0, s->w, s->h};
  if (!SDL_IntersectRect(&r, &whole, &r)) return;
  for (int y = r.y; y < r.y + r.h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = r.x; x < r.x + r.w; ++x) {
      const int dx = x - cx, dy = y - cy;
      if (dx * dx + dy * dy <= kRadius * kRadius) row[x] = colour;
    }
  }
  changed.push_back(r);
}

}  // namespace

int main(int argc, char** argv) {
  const char* log = nullptr;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--log") == 0) log = argv[i + 1];
  }
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
    return 1;
  }
  int w = 1280, h = 720;
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) {
    w = std::min(w, mode.w * 9 / 10);
    h = std::min(h, mode.h * 9 / 10);
  }
  SDL_Window* window =
      SDL_CreateWindow("bare_sdl", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_RESIZABLE);
  if (!window) {
    std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
    return 1;
  }
  const auto paint_whole = [window] {
    SDL_Surface* s = SDL_GetWindowSurface(window);
    if (!s) return;
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 255, 255, 255));
    SDL_UpdateWindowSurface(window);
  };
  paint_whole();
  if (log) {
    if (FILE* f = std::fopen(log, "w")) {
      const double t = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
      std::fprintf(f, "{\"frame\":0,\"type\":\"window\",\"state\":\"shown\",\"unix_time\":%.6f}\n", t);
      std::fclose(f);
    }
  }
  std::vector<SDL_Rect> changed;
  bool held = false;
  for (SDL_Event e; SDL_WaitEvent(&e);) {
    bool quit = false;
    do {
      switch (e.type) {
        case SDL_QUIT:
          quit = true;
          break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
          held = e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT;
          break;
        case SDL_MOUSEMOTION:
          if (held) {
            SDL_Surface* s = SDL_GetWindowSurface(window);
            if (s) disc(s, e.motion.x, e.motion.y, SDL_MapRGB(s->format, 220, 30, 30), changed);
          }
          break;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            paint_whole();
            changed.clear();
          }
          break;
        default:
          break;
      }
    } while (!quit && SDL_PollEvent(&e));
    if (quit) break;
    if (!changed.empty()) {
      SDL_UpdateWindowSurfaceRects(window, changed.data(), static_cast<int>(changed.size()));
      changed.clear();
    }
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
