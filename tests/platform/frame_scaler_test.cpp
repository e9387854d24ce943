// The picture a window shows is the room's frame filtered, not sampled:
// smaller windows average the room pixels under each window pixel, larger
// ones blend the nearest four. Compared with the same filters worked out
// in exact arithmetic on real rooms (glyph outlines, buttons, pictures) in
// windows wider and taller than the room, with bars at the sides or above,
// no channel is off by more than rounding; picking the nearest room pixel
// instead is off by most of the way from black to white along outlines.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sdl/frame_scaler.hpp"
#include "session/letterbox.hpp"
#include "platform/sdl/sdl_graphics.hpp"
#include "support/harness.hpp"

namespace ts {
namespace {

constexpr int kRoomW = 1920, kRoomH = 1080;

std::vector<Uint32> frame_pixels(SdlGraphics& g) {
  std::vector<Uint32> pixels(static_cast<std::size_t>(kRoomW) * kRoomH);
  EXPECT_TRUE(g.read_frame(SDL_Rect{0, 0, kRoomW, kRoomH}, pixels.data(), kRoomW * 4));
  return pixels;
}

int channel(Uint32 p, int c) { return static_cast<int>((p >> (8 * c)) & 0xff); }

// The weights of the room pixels [0, size) that the picture pixel `o` reads,
// in exact arithmetic: the share of each under the pixel when smaller, the
// two nearest centres when larger.
std::vector<std::pair<int, double>> reference_taps(int o, double edge, double scale, int size) {
  std::vector<std::pair<int, double>> taps;
  if (scale < 1) {
    const double u0 = std::clamp((o - edge) / scale, 0.0, double(size));
    const double u1 = std::clamp((o + 1 - edge) / scale, 0.0, double(size));
    for (int k = static_cast<int>(std::floor(u0)); k < std::ceil(u1); ++k)
      taps.emplace_back(k, (std::min(u1, k + 1.0) - std::max(u0, double(k))) / (u1 - u0));
  } else {
    const double u = std::clamp((o + 0.5 - edge) / scale - 0.5, 0.0, size - 1.0);
    const int k = static_cast<int>(std::floor(u));
    taps.emplace_back(k, 1 - (u - k));
    if (k + 1 < size) taps.emplace_back(k + 1, u - k);
  }
  return taps;
}

struct Difference {
  double mean = 0;
  int most = 0;
};

// The window's room box against the exact filter of the frame, every third
// row (the exact filter is slow under the sanitizers).
Difference against_reference(const std::vector<Uint32>& room, SDL_Surface* window) {
  const Letterbox b = Letterbox::fit(window->w, window->h, kRoomW, kRoomH);
  const int x0 = static_cast<int>(std::lround(b.x)), y0 = static_cast<int>(std::lround(b.y));
  const int x1 = static_cast<int>(std::lround(b.x + kRoomW * b.scale));
  const int y1 = static_cast<int>(std::lround(b.y + kRoomH * b.scale));
  Difference d;
  long n = 0;
  const auto* pixels = static_cast<const Uint32*>(window->pixels);
  for (int y = y0; y < y1; y += 3) {
    const auto rows = reference_taps(y, b.y, b.scale, kRoomH);
    for (int x = x0; x < x1; ++x) {
      const auto cols = reference_taps(x, b.x, b.scale, kRoomW);
      const Uint32 got = pixels[static_cast<std::size_t>(y) * (window->pitch / 4) + x];
      for (int c = 0; c < 3; ++c) {
        double want = 0;
        for (const auto& [ry, wy] : rows)
          for (const auto& [rx, wx] : cols) want += wy * wx * channel(room[static_cast<std::size_t>(ry) * kRoomW + rx], c);
        const double diff = std::fabs(want - channel(got, c));
        d.mean += diff;
        d.most = std::max(d.most, static_cast<int>(std::lround(diff)));
        ++n;
      }
    }
  }
  d.mean /= static_cast<double>(n);
  return d;
}

// The frame is scaled from its pixels where they are when the renderer
// draws on an image of the room's size, and from copies of its rows when the
// frame is a texture of another size than the renderer's image.
TEST(FrameScaler, WindowsShowTheFrameFilteredAtEverySize) {
  std::ostringstream warnings;
  SurfacePtr small(SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888));
  RendererPtr renderer(SDL_CreateSoftwareRenderer(small.get()));
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  auto copied = std::make_unique<SdlGraphics>(std::move(renderer), TRACESPELL_TEST_ASSETS, warnings, std::move(small));
  auto in_place = make_offscreen_sdl_graphics(TRACESPELL_TEST_ASSETS, warnings);
  // A capital letter's room (outlines, arrows, stars, palette), then the main menu.
  for (const auto& [room, graphics] : {std::pair{"rm_alphabet_caps_a", in_place.get()}, std::pair{"rm_menu", in_place.get()},
                                       std::pair{"rm_alphabet_caps_a", copied.get()}}) {
    SCOPED_TRACE(graphics == copied.get() ? "copied" : "in place");
    test::Run run(room, 1, graphics);
    run.frames(2);
    int pitch = 0;
    EXPECT_EQ(graphics->frame_pixels(pitch) != nullptr, graphics == in_place.get());
    const std::vector<Uint32> frame = frame_pixels(*graphics);
    const int sizes[][2] = {{1152, 720}, {800, 600}, {333, 777}, {2400, 1000}, {2560, 1440}, {1920, 1080}};
    for (const auto& size : sizes) {
      SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(0, size[0], size[1], 32, SDL_PIXELFORMAT_RGB888);
      FrameScaler scaler;
      ASSERT_TRUE(scaler.whole(*graphics, window));
      const Difference d = against_reference(frame, window);
      EXPECT_LE(d.most, 2) << room << " in a " << size[0] << " x " << size[1] << " window";
      EXPECT_LE(d.mean, 0.5) << room << " in a " << size[0] << " x " << size[1] << " window";
      SDL_FreeSurface(window);
    }
  }
  EXPECT_EQ(warnings.str(), "");
}

}  // namespace
}  // namespace ts
