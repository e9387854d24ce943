// Screenshots of the main menu and one page of each section, drawn by the
// real renderer of the headless binary (--render, shot): each picture is
// not blank, every button is drawn inside the room where `dump` puts its hit
// area, and no two buttons overlap. The pictures stay in the build's
// screens/ folder for a look.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <sstream>

#include "support/harness.hpp"

namespace ts {
namespace {

namespace fs = std::filesystem;

struct Image {
  int w = 0, h = 0;
  std::vector<Uint32> argb;
  std::array<int, 3> at(int x, int y) const {
    const Uint32 p = argb[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
    return {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255)};
  }
};

Image load_png(const fs::path& path) {
  Image img;
  SDL_Surface* s = IMG_Load(path.c_str());
  if (!s) return img;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  img.w = c->w;
  img.h = c->h;
  for (int y = 0; y < c->h; ++y) {
    const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(c->pixels) + y * c->pitch);
    img.argb.insert(img.argb.end(), row, row + c->w);
  }
  SDL_FreeSurface(c);
  SDL_FreeSurface(s);
  return img;
}

TEST(MenuScreens, MenuAndOnePageOfEachSectionAreDrawnWithEveryButtonApart) {
  const fs::path dir = fs::path(TRACESPELL_TEST_ASSETS).parent_path() / "screens";
  fs::create_directories(dir);
  for (const char* room : {"rm_menu", "rm_numbers_menu_01", "rm_alphabet_caps_menu_01", "rm_alphabet_small_menu_02",
                           "rm_spellings_menu_01"}) {
    SCOPED_TRACE(room);
    const fs::path png = dir / (std::string(room) + ".png");
    fs::remove(png);
    auto run = test::run_binary({"--headless", "--render", "--room", room},
                                "frames 2\ndump\nshot " + png.string() + "\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const Image img = load_png(png);
    ASSERT_EQ(std::make_pair(img.w, img.h), std::make_pair(1920, 1080));

    // The background is the colour of the room's corner that no button covers.
    const auto background = img.at(960, 1075);
    std::set<Uint32> colours(img.argb.begin(), img.argb.end());
    EXPECT_GT(colours.size(), 1000u) << "a blank or nearly blank picture";

    std::vector<std::array<double, 4>> boxes;
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);) {
      auto r = nlohmann::json::parse(line);
      if (r["type"] != "instance" || r["bbox"].is_null()) continue;
      const std::array<double, 4> b = {r["bbox"][0], r["bbox"][1], r["bbox"][2], r["bbox"][3]};
      const std::string kind = r["kind"];
      EXPECT_TRUE(b[0] >= 0 && b[1] >= 0 && b[2] <= 1920 && b[3] <= 1080) << kind;
      for (auto& o : boxes)
        EXPECT_FALSE(b[0] < o[2] && o[0] < b[2] && b[1] < o[3] && o[1] < b[3]) << kind << " overlaps a button";
      boxes.push_back(b);
      // Three quarters of the button's middle is drawn in colours other than the background.
      int differ = 0, total = 0;
      for (int y = static_cast<int>(b[1] + (b[3] - b[1]) / 4); y < b[3] - (b[3] - b[1]) / 4; y += 4)
        for (int x = static_cast<int>(b[0] + (b[2] - b[0]) / 4); x < b[2] - (b[2] - b[0]) / 4; x += 4) {
          const auto p = img.at(x, y);
          ++total;
          if (std::abs(p[0] - background[0]) + std::abs(p[1] - background[1]) + std::abs(p[2] - background[2]) > 30)
            ++differ;
        }
      EXPECT_GT(differ, total * 3 / 4) << kind << " is not drawn where its hit area is";
    }
    EXPECT_GE(boxes.size(), 5u);
  }
}

}  // namespace
}  // namespace ts
