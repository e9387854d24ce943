// One run of the app, whatever shows it: the services wired around what the
// front end really has, the event log and the recording, the world, and the
// frame step every front end takes. A front end (the window, a headless
// script, and on paper a phone) brings its services (ModeServices) and,
// frame by frame, the pointer; it shows what the frame drew. What a new
// front end must fill is listed in session/front_end.hpp.
#pragma once

#include <functional>
#include <memory>

#include "app/app.hpp"
#include "engine/world.hpp"
#include "session/event_log.hpp"
#include "session/script_writer.hpp"
#include "session/session_services.hpp"

namespace ts {

// The pointer for one frame, in room pixels.
struct PointerInput {
  double x = 0, y = 0;
  bool held = false;
};

class Session {
 public:
  // `log` (may be null) and `app` outlive the session; the world takes
  // `rooms` (the content's, or a copy of them).
  Session(AppContent& app, RoomCatalogue rooms, EventLog* log, ModeServices mode);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Enters the starting room at frame 0 (kNoRoom: the first of the room order).
  void start(RoomId room);
  // From now on the ad events and the pointer of every frame are written to
  // `recorder` as the script that replays them (null: none).
  void record_to(ScriptWriter* recorder) { recorder_ = recorder; }

  // One frame: the ad service's events since the last, each before the
  // frame (and in the recording before its frame line); the pointer; the
  // world's frame. `drawn` says whether the frame drew anything: once a
  // room entered since the last frame drawn has drawn, the sprite images it
  // did not draw go (a still room's frames draw nothing and do not count).
  // Returns whether the frame drew; false also when the app ended before it ran.
  bool step(const PointerInput& pointer, const std::function<bool()>& drawn);

  // How many of the coming frames are sure to change nothing while the
  // pointer stays as it is (World::quiet_frames), none while the ad
  // service has events waiting for the next.
  long quiet_frames() const;

  World& world() { return *world_; }
  const World& world() const { return *world_; }
  SessionServices& wired() { return *services_; }
  EventLog* log() { return log_; }

 private:
  EventLog* log_;
  std::unique_ptr<SessionServices> services_;
  std::unique_ptr<World> world_;
  ScriptWriter* recorder_ = nullptr;
  long drawn_entries_ = 0;  // the rooms entered by the last frame drawn
};

}  // namespace ts
