// Resident memory over many changes of room with real drawing: the world
// goes through the room order again and again (between frames, as the
// monkey's jumps do). Each room draws its first frame with the real software
// renderer, which loads its art, and then, as the windowed loop does once a
// new room has drawn, the sprite images that frame did not draw are let go.
// Later frames of a room draw the same art (the windowed loop does not even
// draw a frame that would be the same as the last), so one frame a room is
// what a room change costs in memory.
//
// Reports resident memory after 100 changes and after the last, and the
// growth between the two. Rooms hold art of very different sizes (a tracing
// room's canvas alone is 7.5 MB), and the 100th and the last change end in
// different rooms, so it also reports the figure on the last entry into the
// room of the 100th change, and the highest after any change past the 100th
// (the figure at one moment can hide a swing in between).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "app/app.hpp"
#include "engine/null_services.hpp"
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
  NullServices nulls;
  World world(app->kinds, app->sprites, app->rooms, nulls.fill(services));
  world.start();
  const auto& order = app->rooms.order();
  constexpr long kEarly = 100;
  const auto room_of = [&](long change) { return order[static_cast<std::size_t>(change) % order.size()]; };
  double after_early = 0, after_all = 0, same_room = 0, highest = 0;
  long same_room_change = 0;
  const long changes = state.range(0);
  for (auto _ : state) {
    for (long i = 1; i <= changes; ++i) {
      world.change_room_now(room_of(i));
      world.run_frame();
      graphics->release_sprites_not_in_last_frame();
      const double now = resident_mb();
      if (i == kEarly) after_early = now;
      if (i <= kEarly) continue;
      highest = std::max(highest, now);
      if (room_of(i) == room_of(kEarly)) {
        same_room = now;
        same_room_change = i;
      }
    }
    after_all = resident_mb();
  }
  const auto percent = [&](double mb) { return 100.0 * (mb - after_early) / after_early; };
  state.counters["rss_after_100_MB"] = after_early;
  state.counters["rss_after_all_MB"] = after_all;
  state.counters["growth_percent"] = percent(after_all);
  state.counters["rss_same_room_MB"] = same_room;
  state.counters["rss_highest_MB"] = highest;
  const std::string& early_room = app->rooms.at(room_of(kEarly)).name;
  std::printf("resident memory after %ld room changes (%s): %.1f MB\n", kEarly, early_room.c_str(), after_early);
  std::printf("  after %ld (%s): %.1f MB, %+.1f %%\n", changes, app->rooms.at(room_of(changes)).name.c_str(),
              after_all, percent(after_all));
  std::printf("  after %ld, back in %s: %.1f MB, %+.1f %%\n", same_room_change, early_room.c_str(), same_room,
              percent(same_room));
  std::printf("  highest after any change past the %ldth: %.1f MB, %+.1f %%\n", kEarly, highest, percent(highest));
}
BENCHMARK(BM_RoomChanges)->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace ts

BENCHMARK_MAIN();
