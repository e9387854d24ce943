// Frames drawn again only where they changed, and windows sent only those
// parts, show exactly what whole frames show: the real app is driven frame
// by frame through a drag, a change of brush, a palette scroll, wiggles and
// a room change, and after every frame the pictures are compared pixel for
// pixel with ones made whole.
#include <SDL.h>
#include <gtest/gtest.h>

#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.hpp"
#include "engine/frame_damage.hpp"
#include "platform/sdl/frame_presenter.hpp"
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
  // Along the canvas's right edge, by the chosen colour (drawn larger).
  steps.push_back("pointer 1712 30\ndown\nframes 1");
  for (int y = 60; y <= 260; y += 40) steps.push_back("pointer 1712 " + std::to_string(y) + "\nframes 1");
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

// A surface's pixels as ARGB8888, row after row.
std::vector<Uint32> surface_pixels(SDL_Surface* s) {
  std::vector<Uint32> pixels(static_cast<std::size_t>(s->w) * s->h);
  EXPECT_EQ(SDL_ConvertPixels(s->w, s->h, s->format->format, s->pixels, s->pitch, SDL_PIXELFORMAT_ARGB8888,
                              pixels.data(), s->w * 4),
            0);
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

// Drawings that stay as they were are not drawn again on their own account,
// even among ones that changed; but two that swap their order must show the
// new order where they meet.
TEST(FrameParts, UnchangedDrawingsThatSwapOrderAreDrawnAgainWhereTheyMeet) {
  std::ostringstream warnings;
  auto app = load_app(TRACESPELL_TEST_ASSETS);
  const SpriteInfo* moving = app->sprites.find("spr_star");
  const SpriteInfo* a = app->sprites.find("spr_menu_btn");
  const SpriteInfo* b = app->sprites.find("spr_close_btn");
  ASSERT_TRUE(moving && a && b);
  auto parts_graphics = make_offscreen_sdl_graphics(TRACESPELL_TEST_ASSETS, warnings);
  auto whole_graphics = make_offscreen_sdl_graphics(TRACESPELL_TEST_ASSETS, warnings);
  FrameDamage damage(*parts_graphics);
  // Something that moves before and after them keeps them in the run of
  // drawings that changed.
  const auto frame = [&](Graphics& g, bool swapped, double x) {
    g.begin_frame(kRoomW, kRoomH, kWhite);
    g.draw_sprite(*moving, 0, x, 100, 1, 1, 0, kWhite, 1);
    const SpriteInfo* first = swapped ? b : a;
    const SpriteInfo* second = swapped ? a : b;
    g.draw_sprite(*first, 0, first == a ? 800 : 860, 500, 1, 1, 0, kWhite, 1);
    g.draw_sprite(*second, 0, second == a ? 800 : 860, 500, 1, 1, 0, kWhite, 1);
    g.draw_sprite(*moving, 0, x, 900, 1, 1, 0, kWhite, 1);
    g.end_frame();
  };
  const struct {
    bool swapped;
    double x;
  } steps[] = {{false, 100}, {false, 140}, {true, 180}, {true, 220}, {false, 260}};
  for (const auto& step : steps) {
    frame(damage, step.swapped, step.x);
    frame(*whole_graphics, step.swapped, step.x);
    ASSERT_TRUE(whole_frame(*parts_graphics) == whole_frame(*whole_graphics)) << "at x " << step.x;
  }
  EXPECT_FALSE(damage.drew_whole());
  long area = 0;
  for (const PixelRect& p : damage.damage()) area += static_cast<long>(p.w) * p.h;
  EXPECT_LT(area, kRoomW * kRoomH / 4) << "only what moved and where the two meet";
  EXPECT_EQ(warnings.str(), "");
}

// A whole celebration: stars hit and falling, then three bursts of confetti
// over the room and a tap on Refresh. Frames drawn through the damage
// tracker (in parts while the stars fall, whole under the confetti) equal
// frames drawn whole, and Refresh still answers.
TEST(FrameParts, ACelebrationDrawnInPartsEqualsDrawnWhole) {
  std::ostringstream warnings;
  auto parts_graphics = make_offscreen_sdl_graphics(TRACESPELL_TEST_ASSETS, warnings);
  auto whole_graphics = make_offscreen_sdl_graphics(TRACESPELL_TEST_ASSETS, warnings);
  FrameDamage damage(*parts_graphics);
  test::Run parts("rm_test_tracing", 3, &damage), whole("rm_test_tracing", 3, whole_graphics.get());
  std::vector<std::string> steps{"pointer 300 200\ndown\nframes 1", "pointer 1500 200\nframes 1"};
  for (int row = 400; row <= 800; row += 200)
    for (int sweep = 0; sweep < 5; ++sweep)
      steps.push_back("pointer " + std::to_string(sweep % 2 ? 1400 : 300) + " " + std::to_string(row) + "\nframes 1");
  steps.push_back("up\nframes 1");
  for (int i = 0; i < 260; ++i) steps.push_back("frames 1");
  int in_parts = 0, whole_frames = 0;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    parts.script(steps[i]);
    whole.script(steps[i]);
    in_parts += damage.drew_last_frame() && !damage.drew_whole();
    whole_frames += damage.drew_last_frame() && damage.drew_whole();
    ASSERT_TRUE(whole_frame(*parts_graphics) == whole_frame(*whole_graphics)) << "the frames differ after step " << i;
  }
  ASSERT_EQ(parts.world().find("obj_button", 0) != nullptr, true) << "the celebration brought up Next";
  EXPECT_GT(in_parts, 20) << "falling stars are drawn in parts";
  EXPECT_GT(whole_frames, 20) << "confetti all over the room is drawn whole";
  // Refresh still answers: the room starts again.
  parts.script("tap obj_refresh_btn\nframes 40");
  EXPECT_EQ(parts.rooms().size(), 2u);
  EXPECT_EQ(warnings.str(), "");
}

// Windows of several shapes and pixel formats: bars at the sides, above and
// below, and none; smaller than the room and larger.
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
  struct Shape {
    int w, h;
    Uint32 format;
  };
  const Shape shapes[] = {{1152, 720, SDL_PIXELFORMAT_RGB888},  {1280, 720, SDL_PIXELFORMAT_ARGB8888},
                          {1000, 900, SDL_PIXELFORMAT_RGB565},  {1920, 1080, SDL_PIXELFORMAT_RGB888},
                          {777, 333, SDL_PIXELFORMAT_RGB888},   {2200, 1300, SDL_PIXELFORMAT_RGB888}};
  std::vector<Window> windows(std::size(shapes));
  for (std::size_t i = 0; i < windows.size(); ++i) {
    Window& w = windows[i];
    w.w = shapes[i].w, w.h = shapes[i].h;
    const int depth = SDL_BITSPERPIXEL(shapes[i].format);
    w.parts = SDL_CreateRGBSurfaceWithFormat(0, w.w, w.h, depth, shapes[i].format);
    w.whole = SDL_CreateRGBSurfaceWithFormat(0, w.w, w.h, depth, shapes[i].format);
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

// A part that reaches into a still sprite drawn scaled or turned redraws all
// of it: a scaled copy cut off by a clip samples its image at other points,
// so cutting would leave a seam. A dot moves along the sprite's edge.
TEST(FrameParts, ScaledOrTurnedSpritesAreNeverCutByAPart) {
  std::ostringstream warnings;
  auto parts_graphics = make_offscreen_sdl_graphics(TRACESPELL_TEST_ASSETS, warnings);
  auto whole_graphics = make_offscreen_sdl_graphics(TRACESPELL_TEST_ASSETS, warnings);
  FrameDamage damage(*parts_graphics);
  auto content = load_app(TRACESPELL_TEST_ASSETS);
  const SpriteInfo* colours = content->sprites.find("spr_colors");
  ASSERT_NE(colours, nullptr);
  struct Look {
    double scale, angle;
  };
  for (const Look look : {Look{1.37, 0}, Look{0.71, 0}, Look{1.37, 25}, Look{-1.2, 0}}) {
    for (int step = 0; step < 12; ++step) {
      for (Graphics* g : {static_cast<Graphics*>(&damage), static_cast<Graphics*>(whole_graphics.get())}) {
        g->begin_frame(kRoomW, kRoomH, kWhite);
        g->draw_sprite(*colours, 0, 1000.3, 500.6, look.scale, look.scale, look.angle, kWhite, 1);
        g->set_colour(Colour{200, 30, 30});
        g->fill_circle(1000.3 + step * 9, 440 + step * 11, 6);
        g->end_frame();
      }
      if (step > 0) {
        EXPECT_FALSE(damage.drew_whole());
      }
      ASSERT_TRUE(whole_frame(*parts_graphics) == whole_frame(*whole_graphics))
          << "scale " << look.scale << ", angle " << look.angle << ", step " << step;
    }
  }
}

// One room rectangle changed at a time, of any size and place (one pixel,
// along the edges, the whole room): scaling just that part gives the pixels
// of the whole picture, in windows smaller and larger than the room.
TEST(FrameParts, ScaledPartsOfAnyPlaceAndSizeEqualTheWholePicture) {
  std::ostringstream warnings;
  auto graphics = make_offscreen_sdl_graphics(TRACESPELL_TEST_ASSETS, warnings);
  graphics->begin_frame(kRoomW, kRoomH, kWhite);
  graphics->end_frame();
  const int sizes[][2] = {{1152, 720}, {1000, 900}, {777, 333}, {2200, 1300}};
  std::vector<SDL_Surface*> parts, whole;
  std::vector<FrameScaler> parts_scalers(std::size(sizes)), whole_scalers(std::size(sizes));
  for (const auto& size : sizes) {
    parts.push_back(SDL_CreateRGBSurfaceWithFormat(0, size[0], size[1], 32, SDL_PIXELFORMAT_RGB888));
    whole.push_back(SDL_CreateRGBSurfaceWithFormat(0, size[0], size[1], 32, SDL_PIXELFORMAT_RGB888));
  }
  for (std::size_t i = 0; i < parts.size(); ++i) ASSERT_TRUE(parts_scalers[i].whole(*graphics, parts[i]));
  std::vector<PixelRect> rects{{0, 0, 1, 1},       {kRoomW - 1, kRoomH - 1, 1, 1}, {1, 0, 1, kRoomH},
                               {0, 539, kRoomW, 1}, {0, 0, kRoomW, kRoomH},         {1917, 5, 3, 3}};
  std::uint32_t seed = 7;
  const auto next = [&seed](int n) { return static_cast<int>((seed = seed * 1664525u + 1013904223u) >> 8) % n; };
  while (rects.size() < 40) {
    const int w = 1 + next(next(2) ? 9 : 400), h = 1 + next(next(2) ? 9 : 300);
    rects.push_back({next(kRoomW - w + 1), next(kRoomH - h + 1), w, h});
  }
  for (std::size_t k = 0; k < rects.size(); ++k) {
    const Colour colour{static_cast<std::uint8_t>(40 + k * 5), static_cast<std::uint8_t>(250 - k * 5), 90};
    graphics->begin_frame_parts(kRoomW, kRoomH, colour, {rects[k]});
    graphics->end_frame();
    for (std::size_t i = 0; i < parts.size(); ++i) {
      std::vector<SDL_Rect> drawn;
      ASSERT_TRUE(parts_scalers[i].parts(*graphics, parts[i], {rects[k]}, drawn));
      ASSERT_TRUE(whole_scalers[i].whole(*graphics, whole[i]));
      ASSERT_TRUE(surface_pixels(parts[i]) == surface_pixels(whole[i]))
          << "room rectangle " << rects[k].x << "," << rects[k].y << " " << rects[k].w << " x " << rects[k].h
          << " in the " << parts[i]->w << " x " << parts[i]->h << " window";
    }
  }
  for (SDL_Surface* s : parts) SDL_FreeSurface(s);
  for (SDL_Surface* s : whole) SDL_FreeSurface(s);
}

}  // namespace
}  // namespace ts

namespace ts {
namespace {

// A window's picture made from a frame drawn a band of rows at a time, only
// where the picture changes, equals the one made from whole frames: through
// a drag, a room change and a celebration's confetti, in windows smaller and
// larger than the room, after every frame, and after the picture was lost
// and made again from the last frame.
TEST(FrameParts, PicturesFromFramesDrawnInBandsEqualPicturesFromWholeFrames) {
  struct Case {
    const char* room;
    std::uint64_t seed;
    std::vector<std::string> steps;
  };
  std::vector<std::string> celebration{"pointer 300 200\ndown\nframes 1", "pointer 1500 200\nframes 1"};
  for (int row = 400; row <= 800; row += 200)
    for (int sweep = 0; sweep < 5; ++sweep)
      celebration.push_back("pointer " + std::to_string(sweep % 2 ? 1400 : 300) + " " + std::to_string(row) +
                            "\nframes 1");
  celebration.push_back("up\nframes 1");
  for (int i = 0; i < 200; ++i) celebration.push_back("frames 1");
  const Case cases[] = {{"rm_numbers_07", 1, session_steps()}, {"rm_test_tracing", 3, celebration}};
  const int sizes[][2] = {{1280, 720}, {1000, 900}, {2200, 1300}, {1920, 1080}};
  for (const Case& c : cases) {
    for (const auto& size : sizes) {
      std::ostringstream warnings;
      auto banded = make_banded_sdl_graphics(TRACESPELL_TEST_ASSETS, warnings);
      auto whole = make_offscreen_sdl_graphics(TRACESPELL_TEST_ASSETS, warnings);
      MemoryTarget banded_picture(size[0], size[1]), whole_picture(size[0], size[1]);
      FramePresenter banded_presenter(*banded, banded_picture, true), whole_presenter(*whole, whole_picture);
      test::Run a(c.room, c.seed, &banded_presenter.damage()), b(c.room, c.seed, &whole_presenter.damage());
      const std::string where = std::string(c.room) + " in a " + std::to_string(size[0]) + " x " +
                                std::to_string(size[1]) + " window";
      for (std::size_t i = 0; i < c.steps.size(); ++i) {
        for (auto [run, presenter] : {std::pair{&a, &banded_presenter}, std::pair{&b, &whole_presenter}}) {
          run->script(c.steps[i]);
          presenter->frame_ended();
          presenter->present();
        }
        if (i == 40) banded_presenter.show_whole();  // the window was exposed
        ASSERT_TRUE(surface_pixels(banded_picture.surface()) == surface_pixels(whole_picture.surface()))
            << where << " differs after step " << i;
      }
      EXPECT_EQ(a.rooms(), b.rooms()) << where;
      // No image of the whole room is kept: a band and the sprites.
      EXPECT_LT(banded->texture_bytes() + std::size_t{6} * kRoomW * kRoomH / 10, whole->texture_bytes()) << where;
      EXPECT_EQ(warnings.str(), "") << where;
    }
  }
}

}  // namespace
}  // namespace ts
