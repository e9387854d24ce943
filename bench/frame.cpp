// The cost of one frame of logic (alarms, pointer events, step, movement,
// no drawing): an empty room, and rooms of 500 instances, either without
// handlers or each one wiggling, moving and re-arming an alarm; then frames
// of the app's own rooms as the build made them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/app.hpp"
#include "engine/null_services.hpp"
#include "engine/world.hpp"
#include "flow/wiggle_button.hpp"

namespace ts {
namespace {

// A counted wiggle button that starts a new wiggle whenever it comes to
// rest, moves along a slow circle and re-arms alarm 1 every 30 frames.
class Busy final : public WiggleButton {
 public:
  Busy() : WiggleButton(Wiggle::Form::Counted) {}
  void on_create() override {
    WiggleButton::on_create();
    speed = 0.5;
    alarm[1] = 30;
  }
  void on_step() override {
    WiggleButton::on_step();
    if (wiggle.wiggle == 0) wiggle.tap();
  }
  void on_alarm(int index) override {
    if (index == 1) {
      direction += 15;
      alarm[1] = 30;
    }
  }

 protected:
  void act() override {}
};

struct Bench {
  KindRegistry kinds;
  SpriteTable sprites;
  NullServices nulls;
  std::unique_ptr<World> world;

  Bench(const std::string& kind, int count) {
    sprites.add({"spr_button", 200, 200, 100, 100, 1, {Mask::Shape::Rect, 0, 0, 200, 200}});
    kinds.add_class<Busy>("busy", "spr_button");
    kinds.add("plain", [] { return std::make_unique<Instance>(); }, "spr_button");
    RoomCatalogue rooms;
    Room room;
    room.name = "rm_bench";
    for (int i = 0; i < count; ++i) {
      Placement p;
      p.kind = kind;
      p.x = 40.0 + (i % 25) * 72;
      p.y = 40.0 + (i / 25) * 50;
      room.layout.push_back(p);
    }
    rooms.add(std::move(room));
    world = std::make_unique<World>(kinds, sprites, std::move(rooms), nulls.fill({}));
    world->start();
  }
  // The pointer goes down and up every other frame over the middle of the room.
  void frame() {
    world->set_input(960, 540, world->frame() % 2 == 0);
    world->run_frame();
  }
};

void BM_EmptyFrame(benchmark::State& state) {
  Bench b("plain", 0);
  for (auto _ : state) b.frame();
}
BENCHMARK(BM_EmptyFrame);

void BM_Frame500Plain(benchmark::State& state) {
  Bench b("plain", 500);
  for (auto _ : state) b.frame();
}
BENCHMARK(BM_Frame500Plain);

void BM_Frame500Busy(benchmark::State& state) {
  Bench b("busy", 500);
  for (auto _ : state) b.frame();
}
BENCHMARK(BM_Frame500Busy);

// A room of the real app as the build made it. With `drag` a finger goes
// round a circle over the canvas and never lifts (a child painting), else
// the pointer rests off the buttons. The room must not change meanwhile.
void BM_AppRoomFrame(benchmark::State& state, const char* room, bool drag) {
  static std::unique_ptr<AppContent> app = load_app(TRACESPELL_TEST_ASSETS);
  NullServices nulls;
  World world(app->kinds, app->sprites, app->rooms, nulls.fill({}));
  world.start(app->rooms.find(room));
  long n = 0;
  for (auto _ : state) {
    const double t = static_cast<double>(n++) / 20.0;
    if (drag) {
      world.set_input(940 + 300 * std::cos(t), 460 + 300 * std::sin(t), true);
    } else {
      world.set_input(-100, -100, false);
    }
    world.run_frame();
  }
  if (world.room_name() != room) state.SkipWithError("the room changed");
  state.counters["instances"] = static_cast<double>(world.instances().size());
}
BENCHMARK_CAPTURE(BM_AppRoomFrame, menu, "rm_menu", false);
BENCHMARK_CAPTURE(BM_AppRoomFrame, numbers_page, "rm_numbers_menu_01", false);
BENCHMARK_CAPTURE(BM_AppRoomFrame, tracing_room_painting, "rm_test_tracing", true);
BENCHMARK_CAPTURE(BM_AppRoomFrame, spelling_room, "rm_spellings_3_words_cat_obj", false);

}  // namespace
}  // namespace ts

BENCHMARK_MAIN();
