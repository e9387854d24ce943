// What the app does before its first frame, step by step: loading the app's
// content (kinds, sprite table, layouts) and the start-up check of every
// image and recording in the assets folder.
#include <benchmark/benchmark.h>

#include "app/app.hpp"
#include "app/asset_check.hpp"

namespace ts {
namespace {

void BM_LoadApp(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(load_app(TRACESPELL_TEST_ASSETS));
}
BENCHMARK(BM_LoadApp)->Unit(benchmark::kMillisecond);

void BM_CheckAssets(benchmark::State& state) {
  const auto app = load_app(TRACESPELL_TEST_ASSETS);
  for (auto _ : state) benchmark::DoNotOptimize(check_assets(TRACESPELL_TEST_ASSETS, app->sprites));
}
BENCHMARK(BM_CheckAssets)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ts

BENCHMARK_MAIN();
