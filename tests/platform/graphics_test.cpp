// The SDL renderer as the app draws with it, offscreen: sprites placed by
// origin, scale and rotation, disc stamps, surfaces and their loss, sprite
// images loaded and dropped, and `shot` through the real binary.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

#include "platform/sdl/pixel_blend.hpp"
#include "platform/sdl/sdl_graphics.hpp"
#include "support/harness.hpp"

namespace ts {
namespace {

namespace fs = std::filesystem;

constexpr Colour kRed{220, 30, 30}, kBlue{30, 30, 220}, kGrey{200, 200, 200}, kGreen{30, 200, 30};

// A folder with one probe sprite: 40 x 20, left half red, right half blue.
class GraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("ts-graphics-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_ / "sprites");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Rect left{0, 0, 20, 20}, right{20, 0, 20, 20};
    SDL_FillRect(s, &left, SDL_MapRGBA(s->format, kRed.r, kRed.g, kRed.b, 255));
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, kBlue.r, kBlue.g, kBlue.b, 255));
    ASSERT_EQ(IMG_SavePNG(s, (dir_ / "sprites" / "spr_probe_0.png").c_str()), 0);
    SDL_FreeSurface(s);
    probe_.name = "spr_probe";
    probe_.width = 40;
    probe_.height = 20;
    probe_.xorigin = 0;
    probe_.yorigin = 10;
    graphics_ = make_offscreen_sdl_graphics(dir_.string(), warnings_);
  }
  void TearDown() override {
    graphics_.reset();
    fs::remove_all(dir_);
  }

  // The last frame's pixel at (x, y), read back from the PNG `shot` writes.
  Colour pixel(int x, int y) {
    const fs::path png = dir_ / "frame.png";
    EXPECT_TRUE(graphics_->save_png(png.string()));
    SDL_Surface* s = IMG_Load(png.c_str());
    EXPECT_NE(s, nullptr);
    if (!s) return {};
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(static_cast<Uint32*>(argb->pixels)[y * argb->pitch / 4 + x], argb->format, &r, &g, &b, &a);
    size_ = {argb->w, argb->h};
    SDL_FreeSurface(argb);
    SDL_FreeSurface(s);
    return {r, g, b};
  }

  fs::path dir_;
  std::ostringstream warnings_;
  SpriteInfo probe_;
  std::unique_ptr<SdlGraphics> graphics_;
  std::pair<int, int> size_;
};

TEST_F(GraphicsTest, SpriteLandsByOriginScaleAndRotation) {
  struct Case {
    const char* what;
    double xscale, yscale, angle;
    int x, y;
    Colour expected;
  };
  // Drawn at (200, 200) with the origin at the left middle of the image.
  const Case cases[] = {
      {"plain: red right of the origin", 1, 1, 0, 210, 200, kRed},
      {"plain: blue further right", 1, 1, 0, 230, 200, kBlue},
      {"plain: nothing left of the origin", 1, 1, 0, 190, 200, kGrey},
      {"doubled: blue out to 280", 2, 2, 0, 275, 215, kBlue},
      {"doubled: red up to 240", 2, 2, 0, 235, 185, kRed},
      {"90 ccw: red above the origin", 2, 2, 90, 200, 180, kRed},
      {"90 ccw: blue above the red", 2, 2, 90, 200, 130, kBlue},
      {"90 ccw: nothing to the right", 2, 2, 90, 240, 200, kGrey},
      {"-90: red below", 2, 2, -90, 200, 220, kRed},
      {"180: blue to the left", 1, 1, 180, 170, 200, kBlue},
      {"mirrored: red left of the origin", -1, 1, 0, 190, 200, kRed},
      {"mirrored: blue further left", -1, 1, 0, 170, 200, kBlue},
      {"mirrored: nothing right", -1, 1, 0, 210, 200, kGrey},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    graphics_->begin_frame(400, 300, kGrey);
    graphics_->draw_sprite(probe_, 0, 200, 200, c.xscale, c.yscale, c.angle, kWhite, 1.0);
    graphics_->end_frame();
    EXPECT_EQ(pixel(c.x, c.y), c.expected);
  }
  EXPECT_EQ(size_, std::make_pair(400, 300));
}

// Small images drawn turned are resampled by the app itself, so a whole turn
// must land them exactly where an unturned draw does, and a half turn where
// mirroring both ways does: origin, mirrors, tint, alpha and the frame's
// edges. (Scaled, the unturned copy is filtered and the turned one sampled.)
TEST_F(GraphicsTest, TurnedSpritesLandAsUnturnedOnesWould) {
  struct Draw {
    double x, y, xscale, yscale, angle;
    Colour tint;
    double alpha;
  };
  struct Case {
    const char* what;
    Draw turned, unturned;
  };
  const Case cases[] = {
      {"a whole turn", {200, 200, 1, 1, 360, kWhite, 1}, {200, 200, 1, 1, 0, kWhite, 1}},
      {"a whole turn the other way", {150, 120, 1, 1, -360, kWhite, 1}, {150, 120, 1, 1, 0, kWhite, 1}},
      {"a half turn is both mirrors", {200, 200, 1, 1, 180, kWhite, 1}, {200, 200, -1, -1, 0, kWhite, 1}},
      {"mirrored and turned back", {200, 200, -1, 1, 360, kWhite, 1}, {200, 200, -1, 1, 0, kWhite, 1}},
      {"tinted and half seen", {200, 200, 1, 1, 360, Colour{255, 128, 0}, 0.5}, {200, 200, 1, 1, 0, Colour{255, 128, 0}, 0.5}},
      {"cut by the frame's corner", {-15, 5, 1, 1, 360, kWhite, 1}, {-15, 5, 1, 1, 0, kWhite, 1}},
      {"cut by the far corner", {390, 295, 1, 1, 720, kWhite, 1}, {390, 295, 1, 1, 0, kWhite, 1}},
  };
  const auto frame_of = [&](const Draw& d) {
    graphics_->begin_frame(400, 300, kGrey);
    graphics_->draw_sprite(probe_, 0, d.x, d.y, d.xscale, d.yscale, d.angle, d.tint, d.alpha);
    graphics_->end_frame();
    std::vector<Uint32> pixels(400 * 300);
    EXPECT_TRUE(graphics_->read_frame(SDL_Rect{0, 0, 400, 300}, pixels.data(), 400 * 4));
    return pixels;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<Uint32> turned = frame_of(c.turned), unturned = frame_of(c.unturned);
    int differ = 0, worst = 0;
    for (std::size_t i = 0; i < turned.size(); ++i) {
      for (int shift = 0; shift < 24; shift += 8) {
        const int d = std::abs(static_cast<int>((turned[i] >> shift) & 0xff) - static_cast<int>((unturned[i] >> shift) & 0xff));
        worst = std::max(worst, d);
        differ += d > 0;
      }
    }
    // Rounding of the tint and the alpha may differ by one step.
    EXPECT_LE(worst, 1) << differ << " channels differ";
    EXPECT_NE(std::count(unturned.begin(), unturned.end(), unturned[0]), static_cast<long>(unturned.size()))
        << "the sprite shows";
  }
}

// Unscaled, and scaled (a small image scaled is kept per size, tint and
// alpha, so each of those must give its own copy).
TEST_F(GraphicsTest, TintAndAlphaModulate) {
  for (const double scale : {1.0, 1.5}) {
    SCOPED_TRACE(scale);
    graphics_->begin_frame(400, 300, kBlack);
    graphics_->draw_sprite(probe_, 0, 100, 100, scale, scale, 0, Colour{255, 0, 0}, 0.5);
    graphics_->draw_sprite(probe_, 0, 100, 200, scale, scale, 0, kWhite, 1.0);  // the next blit is untinted again
    graphics_->draw_sprite(probe_, 0, 250, 100, scale, scale, 0, Colour{0, 255, 0}, 1.0);
    graphics_->end_frame();
    const Colour half_red = pixel(110, 100);
    EXPECT_NEAR(half_red.r, 110, 2);
    EXPECT_EQ(half_red.g, 0);
    EXPECT_EQ(pixel(110, 200), kRed);
    EXPECT_EQ(pixel(260, 100), (Colour{0, kRed.g, 0})) << "red through a green tint";
  }
}

TEST_F(GraphicsTest, CirclesAreFilledInTheDrawingColour) {
  graphics_->begin_frame(400, 300, kGrey);
  graphics_->set_colour(kGreen);
  graphics_->fill_circle(100, 100, 30);
  graphics_->set_colour(kBlue);
  graphics_->fill_circle(300, 100, 10.5);
  graphics_->end_frame();
  EXPECT_EQ(pixel(100, 100), kGreen);
  EXPECT_EQ(pixel(100, 72), kGreen);
  EXPECT_EQ(pixel(100, 66), kGrey);
  EXPECT_EQ(pixel(119, 119), kGreen);  // 27 px out on the diagonal
  EXPECT_EQ(pixel(123, 123), kGrey);   // 33 px out
  EXPECT_EQ(pixel(300, 92), kBlue);
  EXPECT_EQ(pixel(300, 88), kGrey);
}

// A stroke's stamps on a surface (one a pixel of travel) paint their union:
// each covers what lies under it, so the stroke's edge stays as soft as one
// disc's, where blending a hundred edges one over another would have made it
// hard. Stamps are cut at the surface's edges.
TEST_F(GraphicsTest, BrushStrokesOnASurfacePaintTheirStampsUnion) {
  const SurfaceId canvas = graphics_->surface_create(300, 200);
  std::vector<Vec2> stroke;
  for (int x = -20; x <= 150; ++x) stroke.push_back({x + 0.5, 100.5});
  const auto paint = [&](Colour colour, const std::vector<Vec2>& centres) {
    graphics_->begin_frame(400, 300, kGrey);
    graphics_->surface_set_target(canvas);
    graphics_->set_colour(colour);
    graphics_->fill_circles(centres, 30);
    graphics_->surface_reset_target();
    graphics_->end_frame();
  };
  const auto at = [&](int x, int y) { return graphics_->surface_pixel(canvas, x, y).value_or(Rgba{}); };
  const auto coverage = [&](int x) {
    std::vector<int> c;
    for (int y = 60; y < 142; ++y) c.push_back(at(x, y).a);
    return c;
  };
  paint(kGreen, {{75.5, 100.5}});
  const std::vector<int> one_disc = coverage(75);
  const auto soft = std::count_if(one_disc.begin(), one_disc.end(), [](int a) { return a > 0 && a < 255; });
  EXPECT_GE(soft, 2) << "a disc's edge is soft";
  graphics_->surface_clear(canvas, kWhite, 0);
  paint(kGreen, stroke);
  EXPECT_EQ(coverage(75), one_disc) << "across the stroke's middle, as across the one disc there";
  EXPECT_EQ(at(75, 100), (Rgba{kGreen.r, kGreen.g, kGreen.b, 255}));
  EXPECT_EQ(at(0, 100), (Rgba{kGreen.r, kGreen.g, kGreen.b, 255})) << "a stroke from off the surface paints up to its edge";
  EXPECT_EQ(at(75, 60).a, 0) << "nothing beyond the brush";
  EXPECT_EQ(at(200, 100).a, 0) << "nothing beyond the stroke's end";
  paint(kBlue, {{75.5, 100.5}});
  EXPECT_EQ(at(75, 100), (Rgba{kBlue.r, kBlue.g, kBlue.b, 255})) << "a later colour covers the earlier one";
}

// A surface is held in tiles made as they are drawn on. Every kind of
// drawing that lands across tiles' edges (plain, scaled, turned and mirrored
// images small and large, discs, stamps) leaves the surface, and the frames
// it is drawn on, pixel for pixel as on one whole image; a tile never drawn
// on reads as the clear left it, and holds no pixels.
TEST_F(GraphicsTest, TiledSurfacesDrawAsOneWholeImage) {
  SDL_Surface* big = SDL_CreateRGBSurfaceWithFormat(0, 150, 110, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < big->h; ++y)
    for (int x = 0; x < big->w; ++x)
      static_cast<Uint32*>(big->pixels)[y * big->pitch / 4 + x] =
          SDL_MapRGBA(big->format, x * 255 / 150, y * 255 / 110, (x * y) % 256, 128 + (x + y) % 128);
  ASSERT_EQ(IMG_SavePNG(big, (dir_ / "sprites" / "spr_big_0.png").c_str()), 0);
  SDL_FreeSurface(big);
  SpriteInfo large = probe_;
  large.name = "spr_big";
  large.width = 150;
  large.height = 110;
  large.xorigin = 75;
  large.yorigin = 55;

  const auto draw = [&](SdlGraphics& g, double at_x, double at_y) {
    const SurfaceId s = g.surface_create(300, 200);
    g.begin_frame(400, 300, kGrey);
    g.surface_clear(s, kWhite, 0);
    g.surface_set_target(s);
    g.draw_sprite(probe_, 0, 13.5, 30.25, 1, 1, 0, kWhite, 1.0);
    g.draw_sprite(probe_, 0, 40, 60, 2.5, 1.5, 0, kGreen, 0.8);
    g.draw_sprite(probe_, 0, 90, 40, 1, 1, 30, kWhite, 1.0);
    g.draw_sprite(large, 0, 150.5, 100.5, 1.3, 0.9, 0, kWhite, 0.7);
    g.draw_sprite(large, 0, 31.7, 47.3, 0.37, 2.9, 0, kBlue, 1.0);
    g.draw_sprite(large, 0, 150.2, 30.9, 1.77, 0.61, 0, kWhite, 0.5);
    g.draw_sprite(large, 0, 220, 120, 1, 1, 20, kRed, 1.0);
    g.draw_sprite(large, 0, 80, 150, -1.2, 1, 0, kWhite, 1.0);
    g.set_colour(kBlue);
    g.fill_circle(64.5, 64.5, 9);
    g.fill_circles({{100, 170}, {130, 175}, {160, 180}}, 14);
    g.surface_reset_target();
    g.draw_surface(s, at_x, at_y);
    g.end_frame();
    return s;
  };
  const struct {
    double x, y;
    bool painted_only;
  } placings[] = {{10, 20, true}, {10.5, 20.25, true}, {-7, -3, false}};
  for (const auto& [x, y, painted_only] : placings) {
    SCOPED_TRACE(::testing::Message() << "drawn at " << x << ", " << y);
    auto tiled = make_offscreen_sdl_graphics(dir_.string(), warnings_);
    auto whole = make_offscreen_sdl_graphics(dir_.string(), warnings_);
    tiled->set_surface_tile_size(16);
    whole->set_surface_tile_size(1 << 20);
    tiled->set_copy_painted_part_only(painted_only);
    const SurfaceId a = draw(*tiled, x, y), b = draw(*whole, x, y);
    std::vector<Uint32> frame_a(400 * 300), frame_b(400 * 300);
    ASSERT_TRUE(tiled->read_frame({0, 0, 400, 300}, frame_a.data(), 400 * 4));
    ASSERT_TRUE(whole->read_frame({0, 0, 400, 300}, frame_b.data(), 400 * 4));
    EXPECT_TRUE(frame_a == frame_b) << "the frames differ";
    int differ = 0;
    for (int py = 0; py < 200; ++py)
      for (int px = 0; px < 300; ++px) differ += tiled->surface_pixel(a, px, py) != whole->surface_pixel(b, px, py);
    EXPECT_EQ(differ, 0) << "pixels of the surfaces differ";
    EXPECT_EQ(tiled->surface_pixel(a, 299, 0), (Rgba{255, 255, 255, 0})) << "a tile never drawn on";
  }
  EXPECT_EQ(warnings_.str(), "");

  // A stroke on a room-sized canvas makes only the tiles it crosses.
  const SurfaceId canvas = graphics_->surface_create(1728, 1080);
  graphics_->begin_frame(400, 300, kGrey);
  const std::size_t empty = graphics_->texture_bytes();
  graphics_->surface_set_target(canvas);
  graphics_->fill_circles({{500, 500}, {520, 505}}, 40);
  graphics_->surface_reset_target();
  graphics_->end_frame();
  const std::size_t tile = TiledSurface::kTile * TiledSurface::kTile * 4;
  EXPECT_LE(graphics_->texture_bytes() - empty, 4 * tile);
  EXPECT_GT(graphics_->texture_bytes() - empty, 0u);
}

// Blocks the app blends into the frame itself come out as SDL's blitter
// leaves a blended copy: every pixel, for clear, opaque and part-covering
// ones, at widths that leave pixels over after the four-at-a-time steps.
TEST(PixelBlend, BlendsAsSdlsBlitterDoes) {
  std::mt19937 random(7);
  for (const int w : {1, 3, 4, 37, 64}) {
    SCOPED_TRACE(w);
    const int h = 9;
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
    auto* sp = static_cast<Uint32*>(src->pixels);
    auto* dp = static_cast<Uint32*>(dst->pixels);
    std::vector<Uint32> ours(static_cast<std::size_t>(w) * h);
    for (int i = 0; i < w * h; ++i) {
      Uint32 s = random();
      if (i % 5 == 0) s &= 0x00ffffffu;  // clear
      if (i % 5 == 1) s |= 0xff000000u;  // opaque
      sp[i] = s;
      dp[i] = ours[static_cast<std::size_t>(i)] = random() | (i % 2 ? 0xff000000u : 0);
    }
    blend_block(sp, src->pitch / 4, ours.data(), w, w, h);
    ASSERT_EQ(SDL_BlitSurface(src, nullptr, dst, nullptr), 0);
    int differ = 0;
    for (int i = 0; i < w * h; ++i) differ += dp[i] != ours[static_cast<std::size_t>(i)];
    EXPECT_EQ(differ, 0);
    SDL_FreeSurface(src);
    SDL_FreeSurface(dst);
  }
}

TEST_F(GraphicsTest, SurfacesClearTargetDrawAndGetLost) {
  const SurfaceId s = graphics_->surface_create(100, 80);
  ASSERT_TRUE(graphics_->surface_exists(s));
  graphics_->begin_frame(400, 300, kGrey);
  graphics_->surface_clear(s, kRed, 1.0);
  graphics_->surface_set_target(s);
  graphics_->set_colour(kBlue);
  graphics_->fill_circle(50, 40, 20);
  graphics_->surface_reset_target();
  graphics_->fill_circle(20, 20, 10);  // back on the frame
  graphics_->draw_surface(s, 200, 100);
  graphics_->end_frame();
  EXPECT_EQ(pixel(250, 140), kBlue);
  EXPECT_EQ(pixel(205, 105), kRed);
  EXPECT_EQ(pixel(305, 140), kGrey);
  EXPECT_EQ(pixel(20, 20), kBlue);

  // A cleared surface with alpha 0 lets the frame through.
  graphics_->begin_frame(400, 300, kGrey);
  graphics_->surface_clear(s, kRed, 0.0);
  graphics_->draw_surface(s, 200, 100);
  graphics_->end_frame();
  EXPECT_EQ(pixel(250, 140), kGrey);

  // The renderer lost its targets: the surface is gone, drawing with it is harmless.
  SDL_Event reset{};
  reset.type = SDL_RENDER_TARGETS_RESET;
  graphics_->handle_event(reset);
  EXPECT_FALSE(graphics_->surface_exists(s));
  graphics_->begin_frame(400, 300, kGrey);
  graphics_->surface_set_target(s);
  graphics_->draw_surface(s, 200, 100);
  graphics_->surface_clear(s, kRed, 1.0);
  graphics_->end_frame();
  EXPECT_EQ(pixel(250, 140), kGrey);

  const SurfaceId again = graphics_->surface_create(10, 10);
  EXPECT_NE(again, s);
  EXPECT_TRUE(graphics_->surface_exists(again));
  graphics_->surface_free(again);
  EXPECT_FALSE(graphics_->surface_exists(again));
}

TEST_F(GraphicsTest, SpriteImagesLoadWhenDrawnAndDropWhenUnused) {
  EXPECT_EQ(graphics_->loaded_sprite_images(), 0);
  graphics_->begin_frame(400, 300, kGrey);
  graphics_->draw_sprite(probe_, 0, 200, 200, 1, 1, 0, kWhite, 1.0);
  graphics_->end_frame();
  EXPECT_EQ(graphics_->loaded_sprite_images(), 1);
  graphics_->release_sprites_not_in_last_frame();  // drawn in it: kept
  EXPECT_EQ(graphics_->loaded_sprite_images(), 1);
  graphics_->begin_frame(400, 300, kGrey);
  graphics_->end_frame();
  graphics_->release_sprites_not_in_last_frame();  // not drawn in it: dropped
  EXPECT_EQ(graphics_->loaded_sprite_images(), 0);
  graphics_->begin_frame(400, 300, kGrey);
  graphics_->draw_sprite(probe_, 0, 200, 200, 1, 1, 0, kWhite, 1.0);
  graphics_->end_frame();
  EXPECT_EQ(pixel(210, 200), kRed);
}

// After a change of room the images of the room left go as the new room's
// first frame loads one of its own, not only once that frame is over: the
// two rooms' images are not held at once. Those drawn before the load stay;
// one of the old room drawn after it loads again and draws as before.
TEST_F(GraphicsTest, SpriteImagesOfTheRoomLeftGoWhenTheNewRoomLoadsOne) {
  for (const char* name : {"spr_second", "spr_third"})
    fs::copy_file(dir_ / "sprites" / "spr_probe_0.png", dir_ / "sprites" / (std::string(name) + "_0.png"));
  SpriteInfo second = probe_, third = probe_;
  second.name = "spr_second";
  third.name = "spr_third";
  graphics_->begin_frame(400, 300, kGrey);
  graphics_->draw_sprite(probe_, 0, 0, 100, 1, 1, 0, kWhite, 1.0);
  graphics_->draw_sprite(second, 0, 100, 100, 1, 1, 0, kWhite, 1.0);
  graphics_->end_frame();
  graphics_->room_entered();
  EXPECT_EQ(graphics_->loaded_sprite_images(), 2);  // nothing goes before a load
  graphics_->begin_frame(400, 300, kGrey);
  graphics_->draw_sprite(second, 0, 100, 100, 1, 1, 0, kWhite, 1.0);
  EXPECT_EQ(graphics_->loaded_sprite_images(), 2);  // loaded already: nothing goes yet
  graphics_->draw_sprite(third, 0, 200, 100, 1, 1, 0, kWhite, 1.0);
  EXPECT_EQ(graphics_->loaded_sprite_images(), 2);  // the probe went, the second stayed
  graphics_->draw_sprite(probe_, 0, 300, 100, 1, 1, 0, kWhite, 1.0);
  EXPECT_EQ(graphics_->loaded_sprite_images(), 3);  // loaded again, and only the room left's went
  graphics_->end_frame();
  for (int x : {110, 210, 310}) EXPECT_EQ(pixel(x, 100), kRed) << x;
  for (int x : {130, 230, 330}) EXPECT_EQ(pixel(x, 100), kBlue) << x;
}

TEST_F(GraphicsTest, MissingSpriteImageIsReportedOnceAndDrawsNothing) {
  SpriteInfo ghost = probe_;
  ghost.name = "spr_ghost";
  graphics_->begin_frame(400, 300, kGrey);
  for (int i = 0; i < 3; ++i) graphics_->draw_sprite(ghost, 0, 200, 200, 1, 1, 0, kWhite, 1.0);
  graphics_->end_frame();
  EXPECT_EQ(pixel(210, 200), kGrey);
  const std::string said = warnings_.str();
  EXPECT_NE(said.find("spr_ghost_0.png"), std::string::npos) << said;
  EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
}

// Images decoded ahead are drawn as loaded ones, each handed over once; one
// that cannot be decoded is tried again by the graphics, which names it.
TEST_F(GraphicsTest, PreloadedImagesDrawAsLoadedOnesAndAreTakenOnce) {
  const std::string probe = (dir_ / "sprites" / "spr_probe_0.png").string();
  SpriteInfo ghost = probe_;
  ghost.name = "spr_ghost";
  auto owned = std::make_unique<SpritePreload>(
      std::vector<ImageFile>{{probe, 40, 20}, {(dir_ / "sprites" / "spr_ghost_0.png").string(), 40, 20}}, 2);
  SpritePreload& preload = *owned;
  graphics_->preload_sprites(std::move(owned));
  graphics_->begin_frame(400, 300, kGrey);
  graphics_->draw_sprite(probe_, 0, 200, 200, 1, 1, 0, kWhite, 1.0);
  graphics_->draw_sprite(ghost, 0, 300, 200, 1, 1, 0, kWhite, 1.0);
  graphics_->end_frame();
  EXPECT_EQ(pixel(210, 200), kRed);
  EXPECT_EQ(pixel(230, 200), kBlue);
  EXPECT_EQ(pixel(310, 200), kGrey);
  EXPECT_NE(warnings_.str().find("spr_ghost_0.png"), std::string::npos) << warnings_.str();
  EXPECT_EQ(preload.untaken(), 0u);
  EXPECT_EQ(preload.take(probe), nullptr) << "handed over twice";
  EXPECT_EQ(preload.take((dir_ / "other.png").string()), nullptr);
}

// The images decoded ahead for a room, as its layout tells them, are those
// its first frame draws, but for the largest (the title picture, a word's
// picture), which decode straight into their textures. A spelling room's
// letters are placed but come in one by one later; a tracing room's tracer
// makes the glyph's pieces itself.
TEST(SpritePreload, TheFirstFrameDrawsTheImagesDecodedForItsRoom) {
  constexpr int kUnknown = -1;
  const struct {
    const char* room;
    bool all_shown;      // every image decoded ahead is drawn
    int drawn_straight;  // images drawn that were not decoded ahead (kUnknown: the room makes some itself)
  } cases[] = {{"rm_title", true, 1},           {"rm_menu", true, 0},
               {"rm_numbers_menu_01", true, 0}, {"rm_spellings_3_words_cat_obj", false, 1},
               {"rm_numbers_07", true, kUnknown}, {"rm_alphabet_small_q", true, kUnknown}};
  for (const auto& [room, all_shown, drawn_straight] : cases) {
    SCOPED_TRACE(room);
    std::ostringstream warnings;
    auto graphics = make_offscreen_sdl_graphics(TRACESPELL_TEST_ASSETS, warnings);
    const auto images = room_start_images(test::app(), test::app().rooms.find(room), TRACESPELL_TEST_ASSETS);
    auto preload = std::make_unique<SpritePreload>(images, 4);
    SpritePreload* decoding = preload.get();
    graphics->preload_sprites(std::move(preload));
    // An image not begun when the frame wants it is loaded by the frame: on
    // a fast machine the first frame can come before the threads have begun
    // them all, so the case waits for them.
    decoding->wait_decoded();
    test::Run run(room, 1, graphics.get());
    // The first frame draws from the images decoded ahead; once it has, the
    // rest of them are let go with the images the room did not draw.
    run.frames(1);
    const int taken = graphics->preloaded_images_taken();
    if (drawn_straight != kUnknown) {
      EXPECT_EQ(graphics->loaded_sprite_images(), taken + drawn_straight);
    }
    if (all_shown) {
      EXPECT_EQ(static_cast<std::size_t>(taken), images.size());
    }
    EXPECT_EQ(warnings.str(), "");
  }
  const auto menu = room_start_images(test::app(), test::app().rooms.find("rm_menu"), "A");
  EXPECT_FALSE(menu.empty());
  EXPECT_TRUE(std::is_sorted(menu.begin(), menu.end(), [](const ImageFile& a, const ImageFile& b) {
    return a.width * a.height > b.width * b.height;
  })) << "the biggest first";
}

// Surfaces are drawn by copying only their painted part: over a real drag in
// a tracing room (stamps, sparks, the buttons' wiggle, a change of brush) the
// frames equal those drawn by copying whole surfaces, pixel for pixel.
TEST(PaintedPart, FramesEqualWholeSurfaceCopiesOverADrag) {
  const fs::path dir = fs::temp_directory_path() / ("ts-painted-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ostringstream warnings;
  auto part = make_offscreen_sdl_graphics(TRACESPELL_TEST_ASSETS, warnings);
  auto whole = make_offscreen_sdl_graphics(TRACESPELL_TEST_ASSETS, warnings);
  whole->set_copy_painted_part_only(false);
  test::Run a("rm_numbers_07", 1, part.get()), b("rm_numbers_07", 1, whole.get());
  std::string drag = "frames 30\npointer 300 500\ndown\nframes 1\n";
  for (int x = 330; x <= 1500; x += 33) drag += "pointer " + std::to_string(x) + " " + std::to_string(500 + x % 90) + "\nframes 1\n";
  const std::vector<std::string> steps = {drag, "up\nframes 1\n", "pointer 1800 384\ndown\nframes 1\nup\nframes 20\n",
                                          "pointer 600 300\ndown\nframes 1\npointer 620 700\nframes 3\nup\nframes 90\n"};
  auto bytes = [](const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    a.script(steps[i]);
    b.script(steps[i]);
    ASSERT_TRUE(part->save_png((dir / "part.png").string()));
    ASSERT_TRUE(whole->save_png((dir / "whole.png").string()));
    EXPECT_EQ(bytes(dir / "part.png"), bytes(dir / "whole.png")) << "after step " << i;
  }
  fs::remove_all(dir);
}

// A rendering headless run (--render, the monkey) goes through rooms as the
// window does: once a room has drawn, the art of the rooms before it goes, so
// a run through many rooms does not keep every room's art.
TEST(RenderingSession, KeepsOnlyTheArtOfTheRoomItIsIn) {
  std::ostringstream warnings;
  auto graphics = make_offscreen_sdl_graphics(TRACESPELL_TEST_ASSETS, warnings);
  test::Run run("rm_numbers_07", 1, graphics.get());
  run.frames(1);
  const int first_visit = graphics->loaded_sprite_images();
  const std::size_t first_bytes = graphics->texture_bytes();
  ASSERT_GT(first_visit, 0);
  const auto& order = test::app().rooms.order();
  const auto start = std::find(order.begin(), order.end(), test::app().rooms.find("rm_numbers_07"));
  ASSERT_NE(start, order.end());
  for (auto room = start + 1; room != order.end() && room != start + 13; ++room) {
    run.world().change_room_now(*room);
    run.frames(1);
  }
  run.world().change_room_now(*start);
  run.frames(1);
  EXPECT_EQ(graphics->loaded_sprite_images(), first_visit);
  EXPECT_EQ(graphics->texture_bytes(), first_bytes);
}

TEST(Shot, WritesTheTitleRoomAsARoomSizedPng) {
  const fs::path png = fs::temp_directory_path() / ("ts-shot-" + std::to_string(::getpid()) + ".png");
  const auto result = test::run_binary({"--headless", "--render"}, "frames 5\nshot " + png.string() + "\n");
  ASSERT_EQ(result.status, 0) << result.err;
  SDL_Surface* s = IMG_Load(png.c_str());
  ASSERT_NE(s, nullptr) << IMG_GetError();
  EXPECT_EQ(s->w, 1920);
  EXPECT_EQ(s->h, 1080);
  // The title picture covers the middle of the room: not one colour there.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  const auto* px = static_cast<const Uint32*>(argb->pixels);
  std::set<Uint32> colours;
  for (int x = 400; x < 1520; x += 8) colours.insert(px[540 * argb->pitch / 4 + x]);
  EXPECT_GT(colours.size(), 4u);
  SDL_FreeSurface(argb);
  SDL_FreeSurface(s);
  fs::remove(png);
}

}  // namespace
}  // namespace ts
