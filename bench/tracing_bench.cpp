// The worst frame of a tracing room: a 1000-pixel swipe in one frame over 80
// checkpoints while 900 confetti and 64 sparks are alive. Logic (no drawing)
// and whole frames drawn by the software renderer are measured apart, and
// the two ways of stamping a stroke on the pixel-exact canvas are compared.
#include <benchmark/benchmark.h>

#include <iostream>
#include <memory>

#include "app/app.hpp"
#include "engine/frame_damage.hpp"
#include "engine/null_services.hpp"
#include "engine/world.hpp"
#include "platform/sdl/sdl_graphics.hpp"
#include "support/recording_graphics.hpp"
#include "tracing/particle_effects.hpp"

namespace {

using ts::tracing::ParticleHandles;

ts::AppContent& app() {
  static auto content = ts::load_app(TRACESPELL_TEST_ASSETS);
  return *content;
}

ts::Placement place(const char* kind, double x, double y) {
  ts::Placement p;
  p.kind = kind;
  p.x = x;
  p.y = y;
  return p;
}

// A room with the tracer, the particles and 80 checkpoints off the swipe's path
// (so every one of them tests every sample in every frame).
ts::RoomCatalogue bench_rooms() {
  ts::RoomCatalogue rooms = app().rooms;
  ts::Room room;
  room.name = "rm_bench_tracing";
  room.in_order = false;
  room.layout.push_back(place("obj_particles", 0, 0));
  room.layout.push_back(place("obj_tracer", 0, 0));
  for (int i = 0; i < 77; ++i) room.layout.push_back(place("obj_dot", 100.0 + (i % 20) * 75, 150.0 + (i / 20) * 60));
  for (const char* star : {"obj_star", "obj_star_side_1", "obj_third_star"})
    room.layout.push_back(place(star, 300.0 + room.layout.size() * 10, 900));
  rooms.add(room);
  return rooms;
}

struct WorstFrame {
  explicit WorstFrame(ts::Graphics* graphics) : rooms(bench_rooms()) {
    ts::Services services;
    services.graphics = graphics;
    world = std::make_unique<ts::World>(app().kinds, app().sprites, rooms, nulls.fill(services));
    world->start(rooms.find("rm_bench_tracing"));
    world->run_frame();
    // 900 confetti and 64 sparks that outlive the benchmark.
    ts::ParticleWorld& layer = world->particles();
    const ParticleHandles h = ParticleHandles::of(*world);
    for (ts::ParticleHandle type : {h.confetti, h.stars}) layer.type(type)->life_min = layer.type(type)->life_max = 1 << 30;
    layer.type(h.confetti)->gravity = 0;  // keep them on screen
    layer.type(h.confetti)->direction = {0, 360, 0, 5};
    layer.set_region(h.sys, h.confetti_emitter, 200, 1700, 100, 1000, ts::RegionShape::Rectangle,
                     ts::Distribution::Linear);
    layer.burst(h.sys, h.confetti_emitter, h.confetti, 900, world->random());
    layer.set_region(h.sys, h.stars_emitter, 800, 900, 500, 600, ts::RegionShape::Ellipse, ts::Distribution::Gaussian);
    layer.burst(h.sys, h.stars_emitter, h.stars, 64, world->random());
    world->set_input(100, 540, true);
    world->run_frame();
  }
  void swipe() {
    x = x == 100 ? 1100 : 100;
    world->set_input(x, 540, true);
    world->run_frame();
  }

  ts::RoomCatalogue rooms;
  ts::NullServices nulls;
  std::unique_ptr<ts::World> world;
  double x = 100;
};

void report(benchmark::State& state, const WorstFrame& f) {
  state.counters["checkpoints"] = f.world->count("obj_dot") + 3;
  state.counters["particles"] = static_cast<double>(f.world->particles().live_particles());
}

void BM_WorstFrameLogic(benchmark::State& state) {
  WorstFrame f(nullptr);
  for (auto _ : state) f.swipe();
  report(state, f);
}
BENCHMARK(BM_WorstFrameLogic)->Unit(benchmark::kMillisecond);

void BM_WorstFrameSoftwareRenderer(benchmark::State& state) {
  auto graphics = ts::make_offscreen_sdl_graphics(TRACESPELL_TEST_ASSETS, std::cerr);
  WorstFrame f(graphics.get());
  for (auto _ : state) f.swipe();
  report(state, f);
}
BENCHMARK(BM_WorstFrameSoftwareRenderer)->Unit(benchmark::kMillisecond);

// The same frame with the finger held still: what the particles and the rest cost without the swipe.
void BM_HeldStillSoftwareRenderer(benchmark::State& state) {
  auto graphics = ts::make_offscreen_sdl_graphics(TRACESPELL_TEST_ASSETS, std::cerr);
  WorstFrame f(graphics.get());
  for (auto _ : state) f.world->run_frame();
  report(state, f);
}
BENCHMARK(BM_HeldStillSoftwareRenderer)->Unit(benchmark::kMillisecond);

// A frame of a drag across 7 at 2000 pixels a second (33 pixels a frame, back
// and forth), drawn whole or only where it changed.
void BM_DragFrame(benchmark::State& state) {
  auto graphics = ts::make_offscreen_sdl_graphics(TRACESPELL_TEST_ASSETS, std::cerr);
  ts::FrameDamage damage(*graphics);
  damage.set_parts_only(state.range(0) != 0);
  ts::Services services;
  services.graphics = &damage;
  ts::NullServices nulls;
  ts::World world(app().kinds, app().sprites, app().rooms, nulls.fill(services));
  world.start(app().rooms.find("rm_numbers_07"));
  for (int i = 0; i < 30; ++i) world.run_frame();
  double x = 300, step = 33;
  for (auto _ : state) {
    if (x + step > 1500 || x + step < 300) step = -step;
    x += step;
    world.set_input(x, 500 + static_cast<int>(x) % 90, true);
    world.run_frame();
  }
  state.SetLabel(state.range(0) ? "only where it changed" : "whole");
}
BENCHMARK(BM_DragFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A frame of 7 left alone once the guide ball plays (it starts after 3 s of
// no touch), drawn only where it changed: what a tracing room costs while
// the child looks on. Reports the room pixels drawn again a frame.
void BM_GuideBallFrame(benchmark::State& state) {
  auto graphics = ts::make_offscreen_sdl_graphics(TRACESPELL_TEST_ASSETS, std::cerr);
  ts::FrameDamage damage(*graphics);
  ts::Services services;
  services.graphics = &damage;
  ts::NullServices nulls;
  ts::World world(app().kinds, app().sprites, app().rooms, nulls.fill(services));
  world.start(app().rooms.find("rm_numbers_07"));
  world.set_input(960, 540, false);
  for (int i = 0; i < 240; ++i) world.run_frame();
  double area = 0, frames = 0;
  for (auto _ : state) {
    world.run_frame();
    for (const ts::PixelRect& r : damage.damage()) area += static_cast<double>(r.w) * r.h;
    ++frames;
  }
  state.counters["pixels_drawn"] = frames > 0 ? area / frames : 0;
}
BENCHMARK(BM_GuideBallFrame)->Unit(benchmark::kMillisecond);

void BM_WorstFramePixelCanvas(benchmark::State& state) {
  ts::RecordingGraphics graphics;
  graphics.set_swept_stamps(state.range(0) != 0);
  WorstFrame f(&graphics);
  for (auto _ : state) f.swipe();
  report(state, f);
  state.SetLabel(state.range(0) ? "swept: each pixel once" : "one circle per sample");
}
BENCHMARK(BM_WorstFramePixelCanvas)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
