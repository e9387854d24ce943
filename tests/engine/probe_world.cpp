/*
 * Runs a World whose probes, sounds, room changes and sprite draws all write to one Trace, so a
 * test can check their order across sources. Placements and hooks are only collected at first;
 * start() copies the placements into the rooms, builds the World and enters a room, and frames()
 * then drives it. Each probe event writes its line and then runs the matching hooks. Trace lines
 * are stamped with the World's frame number, so start() must come before frames().
 */
#include "probe_world.hpp"

#include <sstream>

namespace ts::test {

std::vector<std::string> Trace::frame(long f) const {
  // The colon keeps frame 1 from also matching the lines of frames 10 to 19.
  const std::string prefix = std::to_string(f) + ":";
  std::vector<std::string> out;
  for (const std::string& line : lines_)
    if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size()));
  return out;
}

std::vector<std::string> Trace::matching(const std::string& part) const {
  std::vector<std::string> out;
  for (const std::string& line : lines_)
    if (line.find(part) != std::string::npos) out.push_back(line);
  return out;
}

const std::string& Probe::tag() const { return kind().name; }

void Probe::note(const std::string& text) { owner_.trace_.add(world().frame(), text); }

void Probe::event(const std::string& name) {
  // The line goes in before the hooks run, so whatever a hook causes, such as a destroy, appears
  // after the event that caused it.
  note(name + ":" + tag());
  owner_.run_hooks(*this, name);
}

void TraceGraphics::draw_sprite(const SpriteInfo& sprite, int frame, double x, double y, double xscale,
                                double yscale, double angle, Colour, double) {
  std::ostringstream s;
  s << "sprite:" << sprite.name << "@" << x << "," << y;
  // Only values that differ from the defaults are written: an unscaled first image at (1, 0) gives
  // just "sprite:spr_box@1,0". Tint and alpha are left out.
  if (xscale != 1 || yscale != 1) s << " scale " << xscale << "," << yscale;
  if (angle != 0) s << " angle " << angle;
  if (frame != 0) s << " frame " << frame;
  trace_.add(frame_(), s.str());
}

void ProbeWorld::TraceAudio::play(const std::string& sound, int priority) {
  w_.trace_.add(w_.world_->frame(), "sound:" + sound + ":" + std::to_string(priority));
}
void ProbeWorld::TraceAudio::stop_all() { w_.trace_.add(w_.world_->frame(), "stop_sounds"); }
void ProbeWorld::TraceObserver::room_entered(const std::string& room) {
  w_.trace_.add(w_.world_->frame(), "room:" + room);
}
void ProbeWorld::TraceObserver::app_ended() { w_.trace_.add(w_.world_->frame(), "end"); }

ProbeWorld::ProbeWorld() {
  sprites_.add({"spr_box", 100, 100, 50, 50, 1, {Mask::Shape::Rect, 0, 0, 100, 100}});
  sprites_.add({"spr_strip", 100, 100, 50, 50, 4, {Mask::Shape::Rect, 0, 0, 100, 100}});
  sprites_.add({"spr_ring", 100, 100, 50, 50, 1, {Mask::Shape::Ellipse, 0, 0, 100, 100}});
  sprites_.add({"spr_ghost", 100, 100, 50, 50, 1, {Mask::Shape::None, 0, 0, 0, 0}});
  // The factory captures this and each probe keeps a reference to it, so a ProbeWorld must not be
  // moved or copied.
  auto probe = [this] { return std::make_unique<Probe>(*this); };
  for (const char* name : {"probe_a", "probe_b", "probe_c", "probe_d"}) kinds_.add(name, probe, "spr_box");
  kinds_.add("kin_parent", probe, "spr_box");
  kinds_.add("kin_child", probe, "spr_box", "kin_parent");
  kinds_.add("kin_grandchild", probe, "spr_box", "kin_child");
  kinds_.add("plain", [] { return std::make_unique<Instance>(); }, "spr_box");
  for (const char* name : {"rm_one", "rm_two", "rm_three"}) {
    Room room;
    room.name = name;
    rooms_.add(std::move(room));
  }
}

Placement& ProbeWorld::place(const std::string& room, const std::string& kind, double x, double y) {
  // A deque keeps references to its elements valid when more are added at the end, so a test may
  // hold several placements and edit them until start().
  return placed_.emplace_back(room, Placement{.kind = kind, .x = x, .y = y}).second;
}

void ProbeWorld::on(const std::string& tag, const std::string& event, Hook fn, std::optional<long> frame) {
  hooks_.push_back({tag, event, frame, std::move(fn)});
}

void ProbeWorld::run_hooks(Probe& probe, const std::string& event) {
  // By index: a hook may add hooks.
  for (size_t i = 0; i < hooks_.size(); ++i) {
    const HookEntry& h = hooks_[i];
    if (h.tag == probe.tag() && h.event == event && (!h.frame || *h.frame == world_->frame())) {
      // The hook runs from a copy because adding a hook can reallocate the vector, which would
      // destroy the function while it runs and leave h dangling.
      Hook fn = h.fn;
      fn(probe);
    }
  }
}

World& ProbeWorld::start(const std::string& room, bool drawing) {
  Services services;
  services.audio = &audio_;
  services.clock = &clock_;
  services.observer = &observer_;
  if (drawing) {
    // The frame number is fetched at each draw, since world_ does not exist yet at this point.
    graphics_ = std::make_unique<TraceGraphics>(trace_, [this] { return world_->frame(); });
    services.graphics = graphics_.get();
  }
  RoomCatalogue rooms = rooms_;
  for (const auto& [name, p] : placed_) rooms.at(rooms.find(name)).layout.push_back(p);
  world_ = std::make_unique<World>(kinds_, sprites_, std::move(rooms), nulls_.fill(services));
  // world_ is assigned before the room is entered because the observer and the frame-bound hooks
  // read the frame number through it.
  world_->start(world_->rooms().find(room));
  return *world_;
}

void ProbeWorld::frames(int n, double x, double y, bool held) {
  for (int i = 0; i < n; ++i) {
    // The same input is set for all n frames, so a press and its release take two calls, one with
    // held true and one with it false.
    world_->set_input(x, y, held);
    world_->run_frame();
  }
}

}  // namespace ts::test
