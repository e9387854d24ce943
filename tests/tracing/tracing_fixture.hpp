// A tracing room run headless through the real world, drawn by a recording
// Graphics whose canvas pixels can be read back.
#pragma once

#include <memory>
#include <sstream>
#include <string>

#include "engine/world.hpp"
#include "support/harness.hpp"
#include "support/recording_graphics.hpp"
#include "tracing/tracer.hpp"

namespace ts::tracing::test {

struct TraceRoom {
  explicit TraceRoom(const std::string& room = "rm_test_tracing", std::uint64_t seed = 1)
      : run(std::make_unique<ts::test::Run>(room, seed, &graphics)) {}
  // The room with these parents' settings from the start.
  TraceRoom(const std::string& room, const Settings& settings)
      : run(std::make_unique<ts::test::Run>(SessionOptions{.seed = 1, .room = room, .graphics = &graphics,
                                                           .start_settings = settings})) {}

  World& world() { return run->world(); }
  TraceRoom& script(const std::string& text) {
    run->script(text);
    return *this;
  }
  Tracer& tracer() { return *static_cast<Tracer*>(world().find("obj_tracer", 0)); }
  Rgba canvas(int x, int y) { return graphics.surface_pixel(tracer().srf, x, y).value_or(Rgba{}); }
  bool painted(int x, int y) { return canvas(x, y).a != 0; }
  int count(const std::string& kind) { return world().count(kind); }
  double traced() { return world().global("traced"); }
  // Runs frames one by one until `traced` is 1; returns that frame, or -1.
  long run_until_traced(long limit = 2000) {
    for (long i = 0; i < limit; ++i) {
      run->frames(1);
      if (traced() == 1) return world().frame();
    }
    return -1;
  }

  RecordingGraphics graphics;
  std::unique_ptr<ts::test::Run> run;
};

// The same script for a room 1920 wide with the palette on the left: a point
// over the right-hand sidebar goes to the same place in the left-hand one
// (mirrored: the inner edge x 1728 becomes x 192), and a point on the canvas
// goes where the canvas's content now stands, the sidebar's width further right.
std::string with_palette_left(const std::string& script);
inline double palette_left_x(double x) { return x >= 1920 - kSpace ? 1920 - x : x + kSpace; }

// Crosses every checkpoint of rm_test_tracing: the dot row, then each chain
// swept back and forth four times (each sweep hits the star that the last
// one revealed), and lifts the finger.
inline const char* kTraceEverything = R"(
pointer 300 200
down
frames 1
pointer 1500 200
frames 1
pointer 300 400
frames 1
pointer 1400 400
frames 1
pointer 300 400
frames 1
pointer 1400 400
frames 1
pointer 300 400
frames 1
pointer 300 600
frames 1
pointer 1400 600
frames 1
pointer 300 600
frames 1
pointer 1400 600
frames 1
pointer 300 600
frames 1
pointer 300 800
frames 1
pointer 1400 800
frames 1
pointer 300 800
frames 1
pointer 1400 800
frames 1
pointer 300 800
frames 1
up
)";

inline std::string with_palette_left(const std::string& script) {
  std::istringstream in(script);
  std::ostringstream out;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string op;
    double x = 0, y = 0;
    if (words >> op && op == "pointer" && words >> x >> y) {
      out << "pointer " << palette_left_x(x) << " " << y << "\n";
    } else {
      out << line << "\n";
    }
  }
  return out.str();
}

}  // namespace ts::tracing::test
