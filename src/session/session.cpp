/*
 * Builds the services and the world on top of them, then drives frames, handing each input to the
 * recorder just before the world so that the script keeps the live order.
 */
#include "session/session.hpp"

namespace ts {

Session::Session(AppContent& app, RoomCatalogue rooms, EventLog* log, ModeServices mode)
    : log_(log),
      services_(std::make_unique<SessionServices>(log, std::move(mode))),
      world_(std::make_unique<World>(app.kinds, app.sprites, std::move(rooms), services_->services())) {}

void Session::start(RoomId room) {
  world_->start(room);
  if (log_) log_->flush();
}

long Session::quiet_frames() const {
  if (services_->services().ads->events_waiting()) return 0;
  return world_->quiet_frames();
}

bool Session::step(const PointerInput& pointer, const std::function<bool()>& drawn) {
  for (EventMap& map : services_->services().ads->take_events()) {
    if (recorder_) recorder_->event(map);
    world_->deliver_async(map);
    // The events left are dropped, and no frame is recorded or run.
    if (world_->ended()) return false;
  }
  if (recorder_) recorder_->frame(pointer.x, pointer.y, pointer.held);
  world_->set_input(pointer.x, pointer.y, pointer.held);
  world_->run_frame();
  if (!drawn()) return false;
  // A frame that drew nothing has already returned, so the release waits for the first drawn one.
  if (world_->rooms_entered() != drawn_entries_ && !world_->ended()) {
    drawn_entries_ = world_->rooms_entered();
    world_->graphics().release_sprites_not_in_last_frame();
  }
  return true;
}

}  // namespace ts
