// The world owns one run: the rooms and the current room, the live instances
// in creation order (the instance order that counts and look-ups by index
// share), the pending change of room, the app-wide values, the random
// generator, the particle layer and the services.
//
// A frame runs five phases over every instance, each phase finishing for all
// instances before the next begins: alarms, pointer events, step, movement,
// drawing.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/kind.hpp"
#include "engine/instance.hpp"
#include "engine/particles.hpp"
#include "engine/pointer.hpp"
#include "engine/random.hpp"
#include "engine/room.hpp"
#include "engine/services.hpp"
#include "engine/settings.hpp"
#include "engine/sprite.hpp"

namespace ts {

// The sprite frames a room shows when it starts, biggest first: the sprite of
// each visible placed instance at its first frame, as the world creates it.
std::vector<SpriteFrame> room_start_sprites(const RoomCatalogue& rooms, const KindRegistry& kinds,
                                            const SpriteTable& sprites, RoomId room);

class World {
 public:
  World(const KindRegistry& kinds, const SpriteTable& sprites, RoomCatalogue rooms, Services services);
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  // --- Running ---
  // Enters the first room of the room order, or `room` when given, at frame 0.
  // The persistent kinds' instances are created first, before the room's layout.
  void start(RoomId room = kNoRoom);
  // Runs one frame: alarms, pointer events, step, movement (and particles), drawing.
  void run_frame();
  // Frames run since the start; the starting room is entered at frame 0.
  long frame() const { return frame_; }
  // True once the app has ended itself.
  bool ended() const { return ended_; }
  // How many of the coming frames are sure to change nothing that is seen,
  // heard or read while the pointer stays as it is (up, where it was): no
  // alarm, motion, animation, particle, room change or wind-down is due in
  // them and every instance says it is quiet through them. 0 when the next
  // frame may change something; Instance::kQuietForever when nothing is due
  // until input arrives. Those frames still have to run, and in their
  // order: what they count (alarms, the frame, the wind-down's clock) is
  // state.
  long quiet_frames() const;
  // The pointer state for the next frame: position and whether the left button is down.
  void set_input(double x, double y, bool held);
  // Delivers one asynchronous extension event to every instance, between frames.
  void deliver_async(const EventMap& map);

  // --- Rooms ---
  // Each change of room takes place once the event that asked for it has finished.
  void goto_room(RoomId room);
  void goto_room(const std::string& name);
  // Following / preceding room of the room order; nothing at either end.
  void goto_next_room();
  void goto_previous_room();
  void restart_room();
  // Between frames: changes to the room at once, as a start in it would,
  // while the frame count and the app-wide values go on (the monkey's jump).
  void change_room_now(RoomId room);
  void end_game();
  RoomId room_id() const { return current_; }
  // How many times a room has been entered: the start, every change of room, every restart.
  long rooms_entered() const { return rooms_entered_; }
  // The room that was current before the last change of room (the same room
  // after a restart), or kNoRoom in the start room.
  RoomId previous_room() const { return previous_; }
  const Room& room() const { return rooms_.at(current_); }
  const std::string& room_name() const { return room().name; }
  bool room_is(const std::string& name) const { return room().name == name; }
  int room_width() const { return room().width; }
  int room_height() const { return room().height; }
  int room_speed() const { return room().speed; }
  const RoomCatalogue& rooms() const { return rooms_; }
  // How far right of its layout the current room's placed instances stand
  // (see Kind::layout_shift); 0 in most rooms.
  double layout_shift() const { return layout_shift_; }
  // The sprite frames a room shows when it starts, biggest first.
  std::vector<SpriteFrame> start_sprites(RoomId room) const { return room_start_sprites(rooms_, kinds_, sprites_, room); }

  // --- Instances ---
  // Creates an instance; its creation event runs at once. The kind's depth
  // is used unless `depth` is given; `placement` overrides apply before the
  // creation event.
  Instance* create(const Kind& kind, double x, double y, std::optional<double> depth = std::nullopt,
                   const Placement* placement = nullptr);
  Instance* create(const std::string& kind, double x, double y, std::optional<double> depth = std::nullopt);
  // Destroys an instance: its destroy event runs at once; it gets no further events.
  void destroy(Instance& instance);
  // Destroys every instance of the kind (and of kinds inheriting from it).
  void destroy_all(const Kind& kind);
  // Live instances of the kind and of kinds inheriting from it.
  int count(const Kind& kind) const;
  int count(const std::string& kind) const { return count(kinds_.get(kind)); }
  // The index-th live instance of that same set, in instance order, or null.
  Instance* find(const Kind& kind, int index) const;
  Instance* find(const std::string& kind, int index) const { return find(kinds_.get(kind), index); }
  // Every live instance, in instance order.
  std::vector<Instance*> instances() const;
  std::vector<Instance*> instances_of(const Kind& kind) const;

  const KindRegistry& kinds() const { return kinds_; }
  const Kind& kind(const std::string& name) const { return kinds_.get(name); }
  const SpriteTable& sprites() const { return sprites_; }
  // The sprite of that name, or null.
  const SpriteInfo* sprite(const std::string& name) const { return sprites_.find(name); }

  // --- Input ---
  const Pointer& pointer() const { return pointer_; }
  // The frame in which the left button last came up; 0 before the first release.
  long last_release_frame() const { return last_release_frame_; }

  // --- App-wide values (they survive changes of room) ---
  bool has_global(const std::string& name) const { return globals_.count(name) != 0; }
  double global(const std::string& name) const;  // 0 when unset
  void set_global(const std::string& name, double value) { globals_[name] = value; }
  const std::map<std::string, double>& globals() const { return globals_; }

  // --- State a part of the app keeps for the whole run, across rooms: one
  // value of each type, made on first use. Unlike the app-wide values it is
  // not dumped, so it may hold what a script must not read. ---
  template <class T>
  T& kept() {
    std::shared_ptr<void>& slot = kept_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }

  // --- Random ---
  Random& random() { return random_; }
  // Seeds the generator from the clock (or the fixed seed of the run).
  void randomize() { random_.seed(services_.clock->seed()); }

  // --- Progress: the steps of items done, kept by the store the world was given ---
  const ProgressStore& progress() const { return *services_.progress; }
  // Marks a step of an item done; the first time, the observer hears of it.
  void item_done(const std::string& item, Step step = Step::Trace);
  // Forgets every item's progress; undo_reset_progress() puts it back.
  void reset_progress() { services_.progress->reset(); }
  bool undo_reset_progress() { return services_.progress->undo_reset(); }

  // --- The item of the room, and the wind-down (engine/wind_down.hpp) ---
  // The current room's item has come to its end (a trace's celebration has
  // played, the word has been said): a wind-down that is due may close the
  // room two seconds after the latest such end.
  void finish_item() { item_finished_ = frame_; }
  // The room's item goes on after an end (a writing step begun after the
  // celebration): a wind-down waits for its next end.
  void resume_item() { item_finished_ = -1; }
  // The frame in which the current room's item last finished, or -1.
  long item_finished() const { return item_finished_; }
  // True once the wind-down is due.
  bool wind_down_due() const;

  // --- Settings: the parents' choices, kept by the store the world was given ---
  const Settings& settings() const { return services_.settings->get(); }
  // Keeps new settings; the observer hears of each field that changed, in
  // the order of the struct.
  void change_settings(const Settings& settings);

  // --- The step tracing items open at (trace, guided, free) ---
  // The run's own state, kept across changes of room; not an app-wide value.
  Step step() const { return step_; }
  void set_step(Step step) { step_ = step; }
  // What the child wrote was judged; the observer hears of it.
  void writing_judged(const std::string& item, Step step, bool accepted, double score);

  // --- Services ---
  // Sound output; with the sound-effects setting off, effects are not played.
  Audio& audio() { return *audio_; }
  Graphics& graphics() { return *services_.graphics; }
  System& system() { return *services_.system; }
  DebugLog& debug() { return *services_.debug; }
  AdService& ads() { return *services_.ads; }
  ParticleWorld& particles() { return particles_; }
  const ParticleWorld& particles() const { return particles_; }

 private:
  // Runs one handler of one instance at the top level of a phase, then carries
  // out a change of room it asked for. Returns false when the room changed or
  // the app ended, so the phase stops.
  template <class Fn>
  bool dispatch(Instance& instance, Fn&& fn);
  bool carry_out_pending();
  void enter_room(RoomId room, bool starting = false);
  void leave_room();
  void sweep();
  bool modal_open() const;
  // After the step phase: the finished item's room closes into the goodbye room.
  void wind_down_after_item();
  void lower_alarms();
  void draw_phase();

  const KindRegistry& kinds_;
  const SpriteTable& sprites_;
  RoomCatalogue rooms_;
  Services services_;
  std::unique_ptr<Audio> audio_;

  std::vector<std::unique_ptr<Instance>> instances_;
  bool has_dead_ = false;
  int next_id_ = 100001;
  RoomId current_ = kNoRoom;
  RoomId pending_ = kNoRoom;
  RoomId previous_ = kNoRoom;
  double layout_shift_ = 0;
  long item_finished_ = -1;
  RoomId goodbye_ = kNoRoom;
  RoomId parents_ = kNoRoom;
  long rooms_entered_ = 0;
  long last_release_frame_ = 0;
  bool ended_ = false;
  long frame_ = 0;
  Pointer pointer_;
  double next_x_ = 0;
  double next_y_ = 0;
  bool next_held_ = false;
  std::map<std::string, double> globals_;
  std::map<std::type_index, std::shared_ptr<void>> kept_;
  Step step_ = Step::Trace;
  Random random_;
  ParticleWorld particles_;
};

}  // namespace ts
