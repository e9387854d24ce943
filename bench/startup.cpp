// What the app does before its first frame, step by step: loading the app's
// content (kinds, sprite table, layouts) and the start-up check of every
// image and recording in the assets folder.
#include <benchmark/benchmark.h>

#include "app/app.hpp"
#include "app/asset_check.hpp"
#include "assets/layouts.hpp"
#include "flow/rooms.hpp"

namespace ts {
namespace {

void BM_LoadApp(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(load_app(TRACESPELL_TEST_ASSETS));
}
BENCHMARK(BM_LoadApp)->Unit(benchmark::kMillisecond);

// The steps of loading the content, one at a time.
void BM_RegisterKinds(benchmark::State& state) {
  const Content content = Content::load(std::string(TRACESPELL_TEST_ASSETS) + "/" + std::string(kContentFile));
  for (auto _ : state) {
    KindRegistry kinds;
    register_all_kinds(kinds, content);
    benchmark::DoNotOptimize(kinds);
  }
}
BENCHMARK(BM_RegisterKinds)->Unit(benchmark::kMillisecond);

void BM_LoadSpriteTable(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(SpriteTable::load(std::string(TRACESPELL_TEST_ASSETS) + "/sprites.txt"));
}
BENCHMARK(BM_LoadSpriteTable)->Unit(benchmark::kMillisecond);

void BM_LoadLayouts(benchmark::State& state) {
  const auto app = load_app(TRACESPELL_TEST_ASSETS);
  for (auto _ : state) {
    RoomCatalogue rooms = build_room_catalogue(app->content);
    load_layouts(rooms, std::string(TRACESPELL_TEST_ASSETS) + "/rooms", app->kinds, app->sprites);
    benchmark::DoNotOptimize(rooms);
  }
}
BENCHMARK(BM_LoadLayouts)->Unit(benchmark::kMillisecond);

void BM_CheckAssets(benchmark::State& state) {
  const auto app = load_app(TRACESPELL_TEST_ASSETS);
  for (auto _ : state) benchmark::DoNotOptimize(check_assets(TRACESPELL_TEST_ASSETS, app->sprites));
}
BENCHMARK(BM_CheckAssets)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ts

BENCHMARK_MAIN();
