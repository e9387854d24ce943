// The software renderer's cost per frame: a whole room drawn and read back,
// the tracing brush's disc stamps onto a canvas surface, and a whole frame
// scaled into windows of several sizes.
#include <benchmark/benchmark.h>

#include <iostream>

#include "app/app.hpp"
#include "engine/null_services.hpp"
#include "engine/world.hpp"
#include "platform/sdl/frame_scaler.hpp"
#include "platform/sdl/sdl_graphics.hpp"

namespace {

void BM_RoomFrame(benchmark::State& state, const char* room) {
  auto app = ts::load_app(TRACESPELL_TEST_ASSETS);
  auto graphics = ts::make_offscreen_sdl_graphics(TRACESPELL_TEST_ASSETS, std::cerr);
  ts::Services services;
  services.graphics = graphics.get();
  ts::NullServices nulls;
  ts::World world(app->kinds, app->sprites, app->rooms, nulls.fill(services));
  world.start(app->rooms.find(room));
  world.run_frame();  // sprite images load on the first frame
  for (auto _ : state) world.run_frame();
  state.counters["texture_MB"] = static_cast<double>(graphics->texture_bytes()) / (1024 * 1024);
}
BENCHMARK_CAPTURE(BM_RoomFrame, title, "rm_title")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RoomFrame, menu, "rm_menu")->Unit(benchmark::kMillisecond);

// 800 discs of radius 50 along a path on a 1728 x 1080 canvas, one frame's
// worth of a fast stroke: one fill_circle each, or all in one fill_circles.
void BM_DiscStamps(benchmark::State& state) {
  auto graphics = ts::make_offscreen_sdl_graphics(TRACESPELL_TEST_ASSETS, std::cerr);
  const ts::SurfaceId canvas = graphics->surface_create(1728, 1080);
  graphics->begin_frame(1920, 1080, ts::kWhite);
  graphics->surface_clear(canvas, ts::Colour{200, 40, 40}, 0);
  graphics->surface_set_target(canvas);
  graphics->set_colour(ts::Colour{200, 40, 40});
  std::vector<ts::Vec2> centres;
  for (int i = 0; i < 800; ++i) centres.push_back({100 + i * 1.9, 200 + (i % 200) * 3.5});
  for (auto _ : state) {
    if (state.range(0)) {
      graphics->fill_circles(centres, 50);
    } else {
      for (const ts::Vec2& c : centres) graphics->fill_circle(c.x, c.y, 50);
    }
  }
  graphics->surface_reset_target();
  graphics->end_frame();
  state.SetLabel(state.range(0) ? "as one union" : "one at a time");
}
BENCHMARK(BM_DiscStamps)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The title picture scaled whole into a window of w x h pixels: what every
// frame of a celebration (confetti all over: drawn whole) costs on top of drawing.
void BM_ScaleWhole(benchmark::State& state) {
  auto app = ts::load_app(TRACESPELL_TEST_ASSETS);
  auto graphics = ts::make_offscreen_sdl_graphics(TRACESPELL_TEST_ASSETS, std::cerr);
  ts::Services services;
  services.graphics = graphics.get();
  ts::NullServices nulls;
  ts::World world(app->kinds, app->sprites, app->rooms, nulls.fill(services));
  world.start(app->rooms.find("rm_title"));
  world.run_frame();
  SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(state.range(0)),
                                                       static_cast<int>(state.range(1)), 32, SDL_PIXELFORMAT_RGB888);
  ts::FrameScaler scaler;
  for (auto _ : state) scaler.whole(*graphics, window);
  SDL_FreeSurface(window);
}
BENCHMARK(BM_ScaleWhole)
    ->Args({800, 600})
    ->Args({1152, 720})
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Args({2560, 1440})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
