// Where the window opens: four fifths of the work area at the room's shape
// on every screen, a kept place brought back onto the screen, and the file
// that keeps it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/desktop/window_place.hpp"
#include "support/harness.hpp"

namespace ts {
namespace {

TEST(WindowPlace, FourFifthsOfTheWorkAreaAtTheRoomsShape) {
  const struct {
    WindowPlace area;
    WindowPlace want;
  } cases[] = {
      {{0, 0, 800, 600}, {80, 120, 640, 360}},            // the width binds
      {{0, 0, 1366, 768 - 40}, {165, 73, 1035, 582}},     // a panel below: the height binds
      {{0, 0, 1920, 1080}, {192, 108, 1536, 864}},
      {{0, 0, 3840, 2160}, {384, 216, 3072, 1728}},
      {{1920, 30, 1080, 1890}, {2028, 732, 864, 486}},    // a second screen, upright, a panel above
  };
  for (const auto& c : cases) {
    const WindowPlace got = fit_window(c.area, 1920, 1080);
    EXPECT_EQ(got, c.want) << c.area.w << " x " << c.area.h;
    EXPECT_NEAR(static_cast<double>(got.w) / got.h, 16.0 / 9, 0.01);
  }
}

TEST(WindowPlace, AKeptPlaceIsBroughtOntoTheScreenOrForgotten) {
  const WindowPlace area{0, 0, 1366, 728};
  const struct {
    WindowPlace kept;
    std::optional<WindowPlace> want;
  } cases[] = {
      {{100, 50, 1000, 560}, WindowPlace{100, 50, 1000, 560}},  // as it was
      {{500, 300, 1000, 560}, WindowPlace{366, 168, 1000, 560}},  // partly off: moved in
      {{600, 400, 1000, 560}, std::nullopt},                    // more off than on
      {{0, 0, 3000, 1700}, WindowPlace{0, 0, 1366, 728}},       // larger than this screen
      {{2000, 0, 1000, 560}, std::nullopt},                     // on a screen that is gone
      {{10, 10, 100, 80}, std::nullopt},                        // too small to be a window
  };
  for (const auto& c : cases) EXPECT_EQ(keep_on_screen(c.kept, area), c.want) << c.kept.x << "," << c.kept.y;
}

TEST(WindowPlace, TheFileKeepsThePlaceAndOneThatMakesNoSenseIsIgnored) {
  test::TempDir dir;
  const std::string path = dir.path() + "/tracespell/window.json";
  EXPECT_EQ(read_window_place(path), std::nullopt) << "no file yet";
  ASSERT_TRUE(write_window_place(path, {-20, 40, 1200, 675}));
  EXPECT_EQ(read_window_place(path), (WindowPlace{-20, 40, 1200, 675}));
  const char* bad[] = {"", "not json", "[1,2]", R"({"format":"tracespell-settings","x":0,"y":0,"width":900,"height":500})",
                       R"({"format":"tracespell-window","x":0,"y":0,"width":"900","height":500})",
                       R"({"format":"tracespell-window","x":0,"y":0,"width":900})",
                       R"({"format":"tracespell-window","x":1e12,"y":0,"width":900,"height":500})"};
  for (const char* text : bad) {
    std::ofstream(path) << text;
    EXPECT_EQ(read_window_place(path), std::nullopt) << text;
  }
  std::filesystem::remove(path);
  std::filesystem::create_directory(path);
  EXPECT_EQ(read_window_place(path), std::nullopt) << "a folder";
  EXPECT_FALSE(write_window_place(path, {0, 0, 900, 500})) << "never written over a folder";
  EXPECT_FALSE(write_window_place("", {0, 0, 900, 500}));
}

}  // namespace
}  // namespace ts
