#include "engine/world.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>
#include <utility>

#include "engine/geometry.hpp"
#include "engine/sound_effects.hpp"
#include "engine/wind_down.hpp"

namespace ts {

std::vector<SpriteFrame> room_start_sprites(const RoomCatalogue& rooms, const KindRegistry& kinds,
                                            const SpriteTable& sprites, RoomId room) {
  std::vector<SpriteFrame> images;
  if (room == kNoRoom) return images;
  std::set<std::pair<std::string, int>> seen;
  for (const Placement& p : rooms.at(room).layout) {
    const Kind* kind = kinds.find(p.kind);
    if (!kind || !p.visible.value_or(true)) continue;
    const SpriteInfo* sprite =
        p.sprite ? sprites.find(*p.sprite) : kind->sprite.empty() ? nullptr : sprites.find(kind->sprite);
    if (!sprite || sprite->frames < 1) continue;
    int frame = static_cast<int>(std::floor(p.image_index.value_or(0))) % sprite->frames;
    if (frame < 0) frame += sprite->frames;
    if (seen.insert({sprite->name, frame}).second) images.push_back({sprite, frame});
  }
  std::stable_sort(images.begin(), images.end(), [](const SpriteFrame& a, const SpriteFrame& b) {
    return a.sprite->width * a.sprite->height > b.sprite->width * b.sprite->height;
  });
  return images;
}

World::World(const KindRegistry& kinds, const SpriteTable& sprites, RoomCatalogue rooms, Services services)
    : kinds_(kinds), sprites_(sprites), rooms_(std::move(rooms)), services_(services) {
  // Every service is the front end's (or a null one it asked for): none is
  // made up here, so a front end that forgets one hears of it at start-up.
  for (const auto& [given, name] : {std::pair<const void*, const char*>{services_.audio, "audio"},
                                    {services_.graphics, "graphics"}, {services_.system, "system"},
                                    {services_.debug, "debug output"}, {services_.clock, "clock"},
                                    {services_.ads, "ad service"}, {services_.progress, "progress store"},
                                    {services_.settings, "settings store"}})
    if (!given) throw std::invalid_argument(std::string("the world was given no ") + name);
  audio_ = std::make_unique<SoundEffectSwitch>(*services_.audio, kinds_, *services_.settings);
  goodbye_ = rooms_.find(std::string(kGoodbyeRoom));
  parents_ = rooms_.find(std::string(kParentsRoom));
  randomize();
  particles_.set_star_image(sprites_.find("spr_shape_star"));
}

World::~World() = default;

void World::start(RoomId room) {
  frame_ = 0;
  enter_room(room == kNoRoom ? rooms_.first() : room, true);
  carry_out_pending();
}

void World::item_done(const std::string& item, Step step) {
  if (services_.progress->mark_done(item, step) && services_.observer) services_.observer->item_done(item, step);
}

void World::change_settings(const Settings& settings) {
  const std::vector<SettingChange> changes = settings_changes(services_.settings->get(), settings);
  if (changes.empty()) return;
  services_.settings->set(settings);
  if (services_.observer)
    for (const SettingChange& change : changes) services_.observer->setting_changed(change);
}

void World::writing_judged(const std::string& item, Step step, bool accepted, double score) {
  if (services_.observer) services_.observer->writing_judged(item, step, accepted, score);
}

void World::set_input(double x, double y, bool held) {
  next_x_ = x;
  next_y_ = y;
  next_held_ = held;
}

template <class Fn>
bool World::dispatch(Instance& instance, Fn&& fn) {
  if (!instance.alive_) return true;
  fn(instance);
  if (ended_) return false;
  return !carry_out_pending();
}

bool World::carry_out_pending() {
  if (pending_ == kNoRoom) return false;
  // A creation event of the new room may itself ask for another room.
  for (int hops = 0; pending_ != kNoRoom && hops < 1000; ++hops) {
    const RoomId target = pending_;
    pending_ = kNoRoom;
    leave_room();
    enter_room(target);
  }
  return true;
}

void World::run_frame() {
  if (ended_ || current_ == kNoRoom) return;
  ++frame_;
  pointer_.pressed = next_held_ && !pointer_.held;
  pointer_.released = !next_held_ && pointer_.held;
  if (pointer_.pressed) ++pointer_.presses;
  pointer_.held = next_held_;
  pointer_.x = next_x_;
  pointer_.y = next_y_;
  if (pointer_.released) last_release_frame_ = frame_;

  // Each phase walks the instances that existed when it began (by index: the
  // list only grows during a phase). An instance created during a phase has
  // run its creation event already and takes part from the next phase on; one
  // destroyed during a phase gets no further events and is swept when the
  // phase ends. A change of room ends the frame's logic: the old instances
  // are gone, and the new room's first frame is the next one.
  bool same_room = true;
  auto phase = [&](auto&& fn) {
    if (!same_room) return;
    const size_t n = instances_.size();
    for (size_t i = 0; i < n && same_room; ++i) same_room = dispatch(*instances_[i], fn);
    sweep();
  };

  // Alarms: every alarm above zero of every instance is lowered first, and
  // only then do those that reached zero fire, in alarm order. So an alarm
  // set during this phase (by any alarm event, of any instance) is first
  // lowered in the next frame and fires exactly n frames after it was set.
  // An alarm set again before its due event runs has its countdown replaced
  // and does not fire now. A change of room asked for by one alarm event
  // happens before the instance's next alarm event.
  lower_alarms();
  phase([this](Instance& inst) {
    for (int a = 0; a < Instance::kAlarms && inst.alive_ && pending_ == kNoRoom && !ended_; ++a) {
      const auto bit = static_cast<std::uint16_t>(1u << a);
      if (!(inst.due_alarms_ & bit)) continue;
      inst.due_alarms_ &= static_cast<std::uint16_t>(~bit);
      if (inst.alarm[a] != 0) continue;
      inst.alarm[a] = -1;
      inst.on_alarm(a);
    }
  });
  // Whether a modal instance lives is decided when the phase begins, so one
  // that closes during the phase does not pass its press or release on.
  if (pointer_.pressed) {
    const bool modal = modal_open();
    phase([this, modal](Instance& inst) {
      if ((!modal || inst.modal) && inst.hit(pointer_.x, pointer_.y)) inst.on_left_press();
    });
  }
  if (pointer_.released) {
    const bool modal = modal_open();
    phase([this, modal](Instance& inst) {
      if ((!modal || inst.modal) && inst.hit(pointer_.x, pointer_.y)) inst.on_left_release();
    });
  }
  phase([](Instance& inst) { inst.on_step(); });
  if (same_room && !ended_) {
    wind_down_after_item();
    same_room = !carry_out_pending();
  }
  phase([](Instance& inst) {
    if (inst.speed != 0) {
      inst.x += lengthdir_x(inst.speed, inst.direction);
      inst.y += lengthdir_y(inst.speed, inst.direction);
    }
    if (inst.sprite && inst.image_speed != 0) {
      inst.image_index = std::fmod(inst.image_index + inst.image_speed, inst.sprite->frames);
      if (inst.image_index < 0) inst.image_index += inst.sprite->frames;
    }
  });
  if (ended_) return;
  particles_.step(random_);
  if (graphics().active()) draw_phase();
}

long World::quiet_frames() const {
  if (ended_ || current_ == kNoRoom || pending_ != kNoRoom) return 0;
  // The next frame's pointer is the last one's, up: no press, release or drag.
  if (next_held_ || pointer_.held || next_x_ != pointer_.x || next_y_ != pointer_.y) return 0;
  if (particles_.live_particles() > 0) return 0;
  long quiet = Instance::kQuietForever;
  if (settings().wind_down_minutes > 0 && goodbye_ != kNoRoom && current_ != goodbye_ && current_ != parents_) {
    if (!wind_down_due()) {
      // The frame in which it becomes due may close the room.
      const long due = static_cast<long>(settings().wind_down_minutes) * 60 * room_speed();
      quiet = std::min(quiet, due - frame_ - 1);
    } else if (!room().item) {
      return 0;
    } else if (item_finished_ >= 0) {
      quiet = std::min(quiet, item_finished_ + kAfterItemFrames - frame_ - 1);
    }
  }
  for (const auto& owned : instances_) {
    const Instance& inst = *owned;
    if (!inst.alive_) continue;
    if (inst.speed != 0) return 0;
    // An image that does not change frame: one frame, moved by whole frames.
    if (inst.sprite && inst.image_speed != 0 &&
        (inst.sprite->frames > 1 || inst.image_speed != std::floor(inst.image_speed)))
      return 0;
    // An alarm at n fires n frames on; the frames before are quiet.
    for (int a = 0; a < Instance::kAlarms; ++a)
      if (inst.alarm[a] > 0) quiet = std::min(quiet, static_cast<long>(inst.alarm[a]) - 1);
    quiet = std::min(quiet, inst.quiet_frames());
    if (quiet <= 0) return 0;
  }
  return std::max(0L, quiet);
}

void World::lower_alarms() {
  for (const auto& owned : instances_) {
    Instance& inst = *owned;
    inst.due_alarms_ = 0;
    if (!inst.alive_) continue;
    for (int a = 0; a < Instance::kAlarms; ++a)
      if (inst.alarm[a] > 0 && --inst.alarm[a] == 0) inst.due_alarms_ |= static_cast<std::uint16_t>(1u << a);
  }
}

void World::draw_phase() {
  struct Item {
    double depth;
    size_t order;
    Instance* instance;  // null for a particle system
    int system;
  };
  std::vector<Item> items;
  items.reserve(instances_.size() + 4);
  for (size_t i = 0; i < instances_.size(); ++i) {
    Instance* inst = instances_[i].get();
    if (inst->alive_ && inst->visible) items.push_back({inst->depth, i, inst, 0});
  }
  particles_.for_each_system([&](int system, double depth) {
    items.push_back({depth, instances_.size() + static_cast<size_t>(system), nullptr, system});
  });
  // Largest depth first, so a smaller depth lies on top.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
  const Room& r = room();
  graphics().begin_frame(r.width, r.height, r.background);
  for (const Item& item : items) {
    if (item.instance) {
      if (item.instance->alive_) item.instance->on_draw();
    } else {
      particles_.draw_system(item.system, graphics());
    }
  }
  graphics().end_frame();
  sweep();
}

void World::deliver_async(const EventMap& map) {
  const size_t n = instances_.size();
  for (size_t i = 0; i < n; ++i) {
    if (!dispatch(*instances_[i], [&](Instance& inst) { inst.on_async(map); })) break;
  }
  sweep();
}

void World::goto_room(RoomId room) {
  if (room == kNoRoom) return;
  if (room != parents_ && goodbye_ != kNoRoom && wind_down_due()) room = goodbye_;
  pending_ = room;
}

bool World::wind_down_due() const {
  return current_ != kNoRoom && ts::wind_down_due(settings(), frame_, room_speed());
}

void World::wind_down_after_item() {
  if (goodbye_ == kNoRoom || current_ == goodbye_ || current_ == parents_ || !wind_down_due()) return;
  // An item's room waits for its item to end; any other room closes at once.
  if (room().item && (item_finished_ < 0 || frame_ - item_finished_ < kAfterItemFrames)) return;
  goto_room(goodbye_);
}

void World::goto_room(const std::string& name) { goto_room(rooms_.find(name)); }
void World::goto_next_room() { goto_room(rooms_.following(current_)); }
void World::goto_previous_room() { goto_room(rooms_.preceding(current_)); }
void World::restart_room() { goto_room(current_); }

void World::change_room_now(RoomId room) {
  if (room == kNoRoom || ended_) return;
  pending_ = room;
  carry_out_pending();
}

void World::end_game() {
  if (ended_) return;
  ended_ = true;
  if (services_.observer) services_.observer->app_ended();
}

bool World::modal_open() const {
  return std::any_of(instances_.begin(), instances_.end(),
                     [](const std::unique_ptr<Instance>& inst) { return inst->alive_ && inst->modal; });
}

void World::leave_room() {
  // Every instance runs its room-end event, then all but the persistent ones
  // are removed without their destroy events.
  const size_t n = instances_.size();
  for (size_t i = 0; i < n; ++i)
    if (instances_[i]->alive_) instances_[i]->on_room_end();
  std::erase_if(instances_, [](const std::unique_ptr<Instance>& inst) {
    return !inst->alive_ || !inst->kind().persistent;
  });
  has_dead_ = false;
}

void World::enter_room(RoomId room, bool starting) {
  previous_ = starting ? kNoRoom : current_;
  current_ = room;
  ++rooms_entered_;
  graphics().room_entered();
  if (services_.observer) services_.observer->room_entered(rooms_.at(room).name);
  if (starting) {
    for (const Kind* kind : kinds_.all()) {
      if (kind->persistent) create(*kind, 0, 0);
      if (ended_) return;
    }
  }
  // Copy: a creation event may not change the layout, but keep the loop safe.
  const Layout layout = rooms_.at(room).layout;
  layout_shift_ = 0;
  item_finished_ = -1;
  for (const Placement& p : layout) {
    const Kind* kind = kinds_.find(p.kind);
    if (kind && kind->layout_shift) {
      layout_shift_ = kind->layout_shift(*this);
      break;
    }
  }
  for (const Placement& p : layout) {
    const Kind* kind = kinds_.find(p.kind);
    if (kind) create(*kind, p.x + layout_shift_, p.y, p.depth, &p);
    if (ended_) return;
  }
}

Instance* World::create(const Kind& kind, double x, double y, std::optional<double> depth,
                        const Placement* placement) {
  std::unique_ptr<Instance> inst = kind.factory();
  inst->world_ = this;
  inst->kind_ = &kind;
  inst->id_ = next_id_++;
  inst->x = x;
  inst->y = y;
  inst->depth = depth.value_or(kind.depth);
  inst->sprite = kind.sprite.empty() ? nullptr : sprites_.find(kind.sprite);
  if (placement) {
    if (placement->sprite) inst->sprite = sprites_.find(*placement->sprite);
    if (placement->xscale) inst->xscale = *placement->xscale;
    if (placement->yscale) inst->yscale = *placement->yscale;
    if (placement->angle) inst->angle = *placement->angle;
    if (placement->image_index) inst->image_index = *placement->image_index;
    if (placement->visible) inst->visible = *placement->visible;
  }
  Instance* raw = inst.get();
  instances_.push_back(std::move(inst));
  raw->on_create();
  return raw;
}

Instance* World::create(const std::string& kind, double x, double y, std::optional<double> depth) {
  return create(kinds_.get(kind), x, y, depth);
}

void World::destroy(Instance& instance) {
  if (!instance.alive_) return;
  instance.alive_ = false;
  has_dead_ = true;
  instance.on_destroy();
}

void World::destroy_all(const Kind& kind) {
  const size_t n = instances_.size();
  for (size_t i = 0; i < n; ++i) {
    Instance& inst = *instances_[i];
    if (inst.alive_ && inst.is_a(kind)) destroy(inst);
  }
}

int World::count(const Kind& kind) const {
  int n = 0;
  for (const auto& inst : instances_)
    if (inst->alive_ && inst->is_a(kind)) ++n;
  return n;
}

Instance* World::find(const Kind& kind, int index) const {
  if (index < 0) return nullptr;
  for (const auto& inst : instances_) {
    if (inst->alive_ && inst->is_a(kind) && index-- == 0) return inst.get();
  }
  return nullptr;
}

std::vector<Instance*> World::instances() const {
  std::vector<Instance*> out;
  for (const auto& inst : instances_)
    if (inst->alive_) out.push_back(inst.get());
  return out;
}

std::vector<Instance*> World::instances_of(const Kind& kind) const {
  std::vector<Instance*> out;
  for (const auto& inst : instances_)
    if (inst->alive_ && inst->is_a(kind)) out.push_back(inst.get());
  return out;
}

double World::global(const std::string& name) const {
  auto it = globals_.find(name);
  return it == globals_.end() ? 0.0 : it->second;
}

void World::sweep() {
  if (!has_dead_) return;
  std::erase_if(instances_, [](const std::unique_ptr<Instance>& inst) { return !inst->alive_; });
  has_dead_ = false;
}

}  // namespace ts
