// A sprite image's texture made straight from its PNG file holds the bytes
// SDL_image's pixels would have given it, in the same format; a file of
// other pixels, or a damaged one, is left to SDL_image.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/sdl/png_texture.hpp"
#include "platform/sdl/sdl_ptr.hpp"

namespace ts {
namespace {

namespace fs = std::filesystem;

// The locked pixels of `texture` equal those of `pixels` row by row.
bool same_pixels(SDL_Texture* texture, SDL_Surface* pixels) {
  Uint32 format = 0;
  int w = 0, h = 0;
  SDL_QueryTexture(texture, &format, nullptr, &w, &h);
  if (format != pixels->format->format || w != pixels->w || h != pixels->h) return false;
  void* locked = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &locked, &pitch) != 0) return false;
  bool same = true;
  for (int y = 0; y < h && same; ++y)
    same = std::memcmp(static_cast<const Uint8*>(locked) + y * pitch,
                       static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch, static_cast<size_t>(w) * 4) == 0;
  SDL_UnlockTexture(texture);
  return same;
}

TEST(PngTexture, HoldsWhatSdlImageGivesOrLeavesTheFileToIt) {
  const fs::path dir = fs::temp_directory_path() / ("ts-png-texture-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
  RendererPtr renderer(SDL_CreateSoftwareRenderer(target.get()));
  ASSERT_TRUE(renderer);
  // RGBA pixels of every value, alpha too; the same without alpha; cut short.
  SurfacePtr rgba(SDL_CreateRGBSurfaceWithFormat(0, 37, 23, 32, SDL_PIXELFORMAT_ABGR8888));
  for (int y = 0; y < rgba->h; ++y)
    for (int x = 0; x < rgba->w; ++x)
      static_cast<Uint32*>(rgba->pixels)[y * rgba->pitch / 4 + x] =
          SDL_MapRGBA(rgba->format, x * 7, y * 11, (x * y) % 256, (x + 3 * y) % 256);
  ASSERT_EQ(IMG_SavePNG(rgba.get(), (dir / "rgba.png").c_str()), 0);
  SurfacePtr rgb(SDL_ConvertSurfaceFormat(rgba.get(), SDL_PIXELFORMAT_RGB24, 0));
  ASSERT_EQ(IMG_SavePNG(rgb.get(), (dir / "rgb.png").c_str()), 0);
  fs::copy_file(dir / "rgba.png", dir / "cut.png");
  fs::resize_file(dir / "cut.png", fs::file_size(dir / "rgba.png") - 40);

  const struct {
    std::string path;
    bool straight;  // made straight from the file
  } cases[] = {{(dir / "rgba.png").string(), true},
               {std::string(TRACESPELL_TEST_ASSETS) + "/sprites/spr_title_0.png", true},
               {(dir / "rgb.png").string(), false},
               {(dir / "cut.png").string(), false},
               {(dir / "missing.png").string(), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const TexturePtr texture = load_rgba_png_texture(renderer.get(), c.path);
    ASSERT_EQ(texture != nullptr, c.straight);
    if (!c.straight) continue;
    const SurfacePtr decoded(IMG_Load(c.path.c_str()));
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(same_pixels(texture.get(), decoded.get()));
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace ts
