// The frames of a celebration as the window makes them, without the X
// server: A traced along its stroke data (8 room pixels a frame, each stroke
// from its start with the finger down), then the confetti, each frame drawn
// where it changed, scaled into a picture of the window's size and
// "presented" into memory. Reports the worst frame, the 99th percentile and
// the median of the frames from the trace's end on, at three window sizes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.hpp"
#include "platform/headless/session.hpp"
#include "platform/sdl/backend.hpp"
#include "tracing/stroke_paths.hpp"

namespace ts {
namespace {

constexpr const char* kRoom = "rm_alphabet_caps_a";

void BM_Celebration(benchmark::State& state) {
  static auto app = load_app(TRACESPELL_TEST_ASSETS);
  static const auto paths = tracing::StrokePaths::load(std::string(TRACESPELL_TEST_ASSETS) + "/data/tracing_paths.txt");
  const std::vector<tracing::StrokePath>* found = paths.find(kRoom);
  if (!found) {
    state.SkipWithError("no stroke data for the room");
    return;
  }
  const std::vector<tracing::StrokePath>& strokes = *found;
  std::vector<double> times;
  for (auto _ : state) {
    auto graphics = make_offscreen_graphics(app->sprites, TRACESPELL_TEST_ASSETS, static_cast<int>(state.range(0)),
                                            static_cast<int>(state.range(1)));
    std::ostringstream log;
    SessionOptions options;
    options.seed = 1;
    options.room = kRoom;
    options.graphics = graphics.get();
    HeadlessSession session(*app, log, options);
    const auto step = [&](double x, double y, bool down) {
      ScriptCommand c;
      c.op = ScriptCommand::Op::Pointer;
      c.x = x, c.y = y;
      session.execute(c);
      ScriptCommand press;
      press.op = down ? ScriptCommand::Op::Down : ScriptCommand::Op::Up;
      session.execute(press);
      session.frames(1);
    };
    for (const auto& s : strokes) {
      for (std::size_t i = 0; i < s.size(); ++i) {
        const Vec2 to = s[i];
        const Vec2 from = i ? s[i - 1] : to;
        const int moves = std::max(1, static_cast<int>(std::ceil(std::hypot(to.x - from.x, to.y - from.y) / 8)));
        for (int m = 1; m <= moves; ++m)
          step(from.x + (to.x - from.x) * m / moves, from.y + (to.y - from.y) * m / moves, true);
      }
      step(s.back().x, s.back().y, false);
    }
    // The confetti's three bursts and its fall: four seconds.
    for (int i = 0; i < 240; ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      session.frames(1);
      times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
  }
  std::sort(times.begin(), times.end());
  state.counters["worst_ms"] = times.back();
  state.counters["p99_ms"] = times[times.size() * 99 / 100];
  state.counters["median_ms"] = times[times.size() / 2];
}
BENCHMARK(BM_Celebration)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Iterations(3)
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace ts

BENCHMARK_MAIN();
