// Resident memory over many changes of room with real drawing: the world
// goes through the room order again and again (between frames, as the
// monkey's jumps do), drawing two frames in each room with the real
// software renderer and, as the windowed loop does, letting go of the sprite
// images the new room's first frame did not draw. Reports resident memory after 100 changes
// and after 10,000, and the growth between the two.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iostream>
#include <string>

#include "app/app.hpp"
#include "engine/world.hpp"
#include "platform/sdl/sdl_graphics.hpp"

namespace ts {
namespace {

double resident_mb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

void BM_RoomChanges(benchmark::State& state) {
  const auto app = load_app(TRACESPELL_TEST_ASSETS);
  const auto graphics = make_offscreen_sdl_graphics(TRACESPELL_TEST_ASSETS, std::cerr);
  Services services;
  services.graphics = graphics.get();
  World world(app->kinds, app->sprites, app->rooms, services);
  world.start();
  const auto& order = app->rooms.order();
  double after_100 = 0, after_all = 0;
  const long changes = state.range(0);
  for (auto _ : state) {
    for (long i = 1; i <= changes; ++i) {
      world.change_room_now(order[static_cast<std::size_t>(i) % order.size()]);
      world.run_frame();
      graphics->release_sprites_not_in_last_frame();
      world.run_frame();
      if (i == 100) after_100 = resident_mb();
    }
    after_all = resident_mb();
  }
  state.counters["rss_after_100_MB"] = after_100;
  state.counters["rss_after_all_MB"] = after_all;
  state.counters["growth_percent"] = 100.0 * (after_all - after_100) / after_100;
}
BENCHMARK(BM_RoomChanges)->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace ts

BENCHMARK_MAIN();
