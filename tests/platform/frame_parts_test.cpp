// Frames drawn again only where they changed, and windows sent only those
// parts, show exactly what whole frames show: the real app is driven frame
// by frame through a drag, a change of brush, a palette scroll, wiggles and
// a room change, and after every frame the pictures are compared pixel for
// pixel with ones made whole.
#include <SDL.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/frame_damage.hpp"
#include "platform/sdl/sdl_graphics.hpp"
#include "platform/sdl/window_picture.hpp"
#include "support/harness.hpp"

namespace ts {
namespace {

constexpr int kRoomW = 1920, kRoomH = 1080;

// One script step a frame: narration, a long drag across the glyph, a new
// brush colour and a short stroke with it, a palette scroll, then the home
// button and the menu it leads to.
std::vector<std::string> session_steps() {
  std::vector<std::string> steps(30, "frames 1");
  steps.push_back("pointer 300 500\ndown\nframes 1");
  for (int x = 333; x <= 1500; x += 33)
    steps.push_back("pointer " + std::to_string(x) + " " + std::to_string(500 + x % 90) + "\nframes 1");
  steps.push_back("up\nframes 1");
  steps.push_back("pointer 1800 384\ndown\nframes 1");
  steps.push_back("up\nframes 1");
  for (int i = 0; i < 20; ++i) steps.push_back("frames 1");
  steps.push_back("pointer 600 300\ndown\nframes 1");
  for (int y = 340; y <= 700; y += 60) steps.push_back("pointer 620 " + std::to_string(y) + "\nframes 1");
  steps.push_back("up\nframes 1");
  steps.push_back("pointer 1824 900\ndown\nframes 1");
  for (int y = 860; y >= 500; y -= 40) steps.push_back("pointer 1824 " + std::to_string(y) + "\nframes 1");
  steps.push_back("up\nframes 1");
  for (int i = 0; i < 30; ++i) steps.push_back("frames 1");
  steps.push_back("tap obj_menu_btn\nframes 1");
  for (int i = 0; i < 40; ++i) steps.push_back("frames 1");
  return steps;
}

std::vector<Uint32> whole_frame(SdlGraphics& g) {
  std::vector<Uint32> pixels(static_cast<std::size_t>(kRoomW) * kRoomH);
  EXPECT_TRUE(g.read_frame(SDL_Rect{0, 0, kRoomW, kRoomH}, pixels.data(), kRoomW * 4));
  return pixels;
}

std::vector<Uint32> surface_pixels(SDL_Surface* s) {
  std::vector<Uint32> pixels;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    pixels.insert(pixels.end(), row, row + s->w);
  }
  return pixels;
}

TEST(FrameParts, DrawnInPartsEqualsDrawnWholeEveryFrame) {
  std::ostringstream warnings;
  auto parts_graphics = make_offscreen_sdl_graphics(TRACESPELL_TEST_ASSETS, warnings);
  auto whole_graphics = make_offscreen_sdl_graphics(TRACESPELL_TEST_ASSETS, warnings);
  FrameDamage damage(*parts_graphics);
  test::Run parts("rm_numbers_07", 1, &damage), whole("rm_numbers_07", 1, whole_graphics.get());
  const std::vector<std::string> steps = session_steps();
  int drawn_in_parts = 0;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    parts.script(steps[i]);
    whole.script(steps[i]);
    if (damage.drew_last_frame() && !damage.drew_whole()) {
      ++drawn_in_parts;
      long area = 0;
      for (const PixelRect& p : damage.damage()) area += static_cast<long>(p.w) * p.h;
      // A frame of the drag changes a few brush widths of canvas, not the room.
      if (i > 31 && i < 66) {
        EXPECT_LT(area, kRoomW * kRoomH / 10) << "step " << i;
      }
    }
    ASSERT_TRUE(whole_frame(*parts_graphics) == whole_frame(*whole_graphics)) << "the frames differ after step " << i;
  }
  EXPECT_GT(drawn_in_parts, 60) << "frames that changed were drawn whole";
  EXPECT_EQ(parts.rooms(), whole.rooms());
  EXPECT_GE(parts.rooms().size(), 2u) << "the home button left the room";
  EXPECT_EQ(warnings.str(), "");
}

// Windows of several shapes: bars at the sides, above and below, and none.
TEST(FrameParts, ShownInPartsEqualsShownWholeEveryFrame) {
  std::ostringstream warnings;
  auto graphics = make_offscreen_sdl_graphics(TRACESPELL_TEST_ASSETS, warnings);
  FrameDamage damage(*graphics);
  test::Run run("rm_numbers_07", 1, &damage);
  struct Window {
    int w = 0, h = 0;
    SDL_Surface* parts = nullptr;
    SDL_Surface* whole = nullptr;
    FrameScaler parts_scaler, whole_scaler;
  };
  std::vector<Window> windows(5);
  const int sizes[][2] = {{1152, 720}, {1280, 720}, {1000, 900}, {1920, 1080}, {777, 333}};
  for (std::size_t i = 0; i < windows.size(); ++i) windows[i].w = sizes[i][0], windows[i].h = sizes[i][1];
  for (Window& w : windows) {
    w.parts = SDL_CreateRGBSurfaceWithFormat(0, w.w, w.h, 32, SDL_PIXELFORMAT_RGB888);
    w.whole = SDL_CreateRGBSurfaceWithFormat(0, w.w, w.h, 32, SDL_PIXELFORMAT_RGB888);
  }
  const std::vector<std::string> steps = session_steps();
  for (std::size_t i = 0; i < steps.size(); ++i) {
    run.script(steps[i]);
    if (!damage.drew_last_frame()) continue;
    for (Window& w : windows) {
      std::vector<SDL_Rect> drawn;
      if (i == 0 || damage.drew_whole()) {
        ASSERT_TRUE(w.parts_scaler.whole(*graphics, w.parts));
      } else {
        ASSERT_TRUE(w.parts_scaler.parts(*graphics, w.parts, damage.damage(), drawn));
        for (const SDL_Rect& r : drawn)
          ASSERT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= w.w && r.y + r.h <= w.h) << "outside the window";
      }
      ASSERT_TRUE(w.whole_scaler.whole(*graphics, w.whole));
      ASSERT_TRUE(surface_pixels(w.parts) == surface_pixels(w.whole))
          << w.w << " x " << w.h << " window differs after step " << i;
    }
  }
  // The whole picture has black bars and the room between them.
  const std::vector<Uint32> side = surface_pixels(windows[0].whole);
  EXPECT_EQ(side[static_cast<std::size_t>(5) * 1152 + 576] & 0xffffff, 0u) << "a bar above the room";
  EXPECT_NE(side[static_cast<std::size_t>(360) * 1152 + 576] & 0xffffff, 0u) << "the room in the middle";
  for (Window& w : windows) {
    SDL_FreeSurface(w.parts);
    SDL_FreeSurface(w.whole);
  }
}

}  // namespace
}  // namespace ts
