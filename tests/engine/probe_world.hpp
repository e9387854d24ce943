// A small world of probe kinds for frame-exact tests of the engine. Every
// event of a probe writes one line "frame:event:tag" to a shared trace, as do
// the services (sounds, rooms entered, sprites drawn), so one list shows the
// order of everything that happened. Hooks let a test make a probe act in one
// of its events (create, destroy, go to a room, set an alarm...).
//
// Kinds: probe_a ... probe_d (unrelated probes), kin_parent <- kin_child <-
// kin_grandchild (probes with parent kinds), plain (no handlers: drawn as its
// sprite). Every kind has the sprite spr_box: 100 x 100, origin at its centre,
// a rectangle mask over the whole image; spr_ring has an ellipse mask and
// spr_ghost none. Rooms rm_one, rm_two, rm_three stand in that order.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/null_services.hpp"
#include "engine/world.hpp"

namespace ts::test {

class ProbeWorld;

// What happened, in order.
class Trace {
 public:
  void add(long frame, const std::string& what) { lines_.push_back(std::to_string(frame) + ":" + what); }
  const std::vector<std::string>& lines() const { return lines_; }
  // The lines of one frame, without the frame prefix.
  std::vector<std::string> frame(long f) const;
  // The lines (with prefix) that contain `part`.
  std::vector<std::string> matching(const std::string& part) const;
  void clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
};

class Probe : public Instance {
 public:
  explicit Probe(ProbeWorld& owner) : owner_(owner) {}
  void on_create() override { event("create"); }
  void on_step() override { event("step"); }
  void on_alarm(int index) override { event("alarm" + std::to_string(index)); }
  void on_draw() override { event("draw"); }
  void on_destroy() override { event("destroy"); }
  void on_room_end() override { event("room_end"); }
  void on_left_press() override { event("press"); }
  void on_left_release() override { event("release"); }
  void on_async(const EventMap&) override { event("async"); }

  // The kind's name; the tag of the trace lines.
  const std::string& tag() const;
  // Writes "frame:text" to the trace.
  void note(const std::string& text);

 private:
  void event(const std::string& name);
  ProbeWorld& owner_;
};

using Hook = std::function<void(Probe&)>;

// Draw calls of the engine, written to the trace: "frame:sprite:NAME@x,y".
class TraceGraphics final : public Graphics {
 public:
  TraceGraphics(Trace& trace, std::function<long()> frame) : trace_(trace), frame_(std::move(frame)) {}
  bool active() const override { return true; }
  void begin_frame(int, int, Colour) override {}
  void end_frame() override {}
  void draw_sprite(const SpriteInfo& sprite, int frame, double x, double y, double xscale, double yscale,
                   double angle, Colour tint, double alpha) override;
  void set_colour(Colour) override {}
  void fill_circle(double, double, double) override {}
  void set_blend_normal() override {}
  SurfaceId surface_create(int, int) override { return 1; }
  bool surface_exists(SurfaceId) const override { return true; }
  void surface_clear(SurfaceId, Colour, double) override {}
  void surface_set_target(SurfaceId) override {}
  void surface_reset_target() override {}
  void draw_surface(SurfaceId, double, double) override {}
  void surface_free(SurfaceId) override {}
  bool save_png(const std::string&) override { return false; }

 private:
  Trace& trace_;
  std::function<long()> frame_;
};

class ProbeWorld {
 public:
  ProbeWorld();

  // Places an instance in a room's layout (before start(); it may be changed until then).
  Placement& place(const std::string& room, const std::string& kind, double x = 0, double y = 0);
  // Makes the probe of `tag` run fn in `event` ("create", "step", "alarm0",
  // "press", ...), in every frame or only in frame `frame`.
  void on(const std::string& tag, const std::string& event, Hook fn, std::optional<long> frame = std::nullopt);
  // Builds the world and enters `room` at frame 0.
  World& start(const std::string& room = "rm_one", bool drawing = false);
  // Runs frames with the pointer at (x, y), the left button held or not.
  void frames(int n, double x = -1000, double y = -1000, bool held = false);

  World& world() { return *world_; }
  Trace& trace() { return trace_; }
  const Kind& kind(const std::string& name) const { return kinds_.get(name); }
  SpriteTable& sprites() { return sprites_; }

 private:
  friend class Probe;
  void run_hooks(Probe& probe, const std::string& event);

  class TraceAudio final : public Audio {
   public:
    explicit TraceAudio(ProbeWorld& w) : w_(w) {}
    void play(const std::string& sound, int priority) override;
    void stop_all() override;

   private:
    ProbeWorld& w_;
  };
  class TraceObserver final : public WorldObserver {
   public:
    explicit TraceObserver(ProbeWorld& w) : w_(w) {}
    void room_entered(const std::string& room) override;
    void app_ended() override;

   private:
    ProbeWorld& w_;
  };

  struct HookEntry {
    std::string tag, event;
    std::optional<long> frame;
    Hook fn;
  };

  KindRegistry kinds_;
  SpriteTable sprites_;
  RoomCatalogue rooms_;
  std::deque<std::pair<std::string, Placement>> placed_;  // room and placement, laid out at start()
  Trace trace_;
  TraceAudio audio_{*this};
  TraceObserver observer_{*this};
  Clock clock_{42};
  std::unique_ptr<TraceGraphics> graphics_;
  std::vector<HookEntry> hooks_;
  NullServices nulls_;
  std::unique_ptr<World> world_;
};

}  // namespace ts::test
