// An instance: one live object of a kind, with the built-in variables every
// kind has and the event handlers a kind overrides. A child kind runs its
// parent's handler by calling the base class's method.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/services.hpp"
#include "engine/sprite.hpp"

namespace ts {

class World;
struct Kind;

class Instance {
 public:
  static constexpr int kAlarms = 12;

  Instance() = default;
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;
  virtual ~Instance() = default;

  // Event handlers. Each default does nothing, except draw, whose default
  // draws the sprite's current frame at position, scale and rotation.
  virtual void on_create() {}
  virtual void on_step() {}
  virtual void on_alarm(int /*index*/) {}
  virtual void on_draw() { draw_self(); }
  virtual void on_destroy() {}
  virtual void on_room_end() {}
  virtual void on_left_press() {}
  virtual void on_left_release() {}
  virtual void on_async(const EventMap& /*map*/) {}

  // How many of the coming frames this instance's own step, alarm and draw
  // events are sure to change nothing in while no input arrives: nothing
  // drawn otherwise, no sound, nothing that another instance or the world
  // reads. 0, the default, when it cannot say; kQuietForever when it waits
  // for input alone. Its alarms, its motion and its sprite's animation are
  // the world's to count (World::quiet_frames), not this.
  static constexpr long kQuietForever = 1L << 40;
  virtual long quiet_frames() const { return 0; }

  // Built-in variables.
  double x = 0;
  double y = 0;
  double depth = 0;
  bool visible = true;
  const SpriteInfo* sprite = nullptr;
  double image_index = 0;
  double image_speed = 1;  // frames advanced per frame
  double xscale = 1;
  double yscale = 1;
  double angle = 0;      // rotation, degrees counterclockwise
  double speed = 0;      // pixels per frame along direction; negative moves backwards
  double direction = 0;  // degrees, 90 straight up
  // While any modal instance lives, press and release events go to modal
  // instances only: a dialog over the room keeps the buttons under it from
  // being tapped through it.
  bool modal = false;
  std::array<int, kAlarms> alarm{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

  World& world() const { return *world_; }
  const Kind& kind() const { return *kind_; }
  int id() const { return id_; }
  bool alive() const { return alive_; }
  bool is_a(const Kind& kind) const;
  bool is_a(const std::string& kind_name) const;

  // Destroys this instance: its destroy event runs at once.
  void destroy();
  // Draws the sprite's current frame at position, scale and rotation.
  void draw_self();
  // The hit area: the sprite's collision mask, scaled and rotated with the
  // instance. Visibility does not matter.
  bool hit(double px, double py) const;
  // The axis-aligned bounds of the hit area in room pixels, if there is one.
  std::optional<Box> bbox() const;
  // Height of the sprite in room pixels at the current vertical scale (unscaled: `sprite_height`).
  double sprite_height() const { return sprite ? sprite->height : 0; }

 private:
  friend class World;
  World* world_ = nullptr;
  const Kind* kind_ = nullptr;
  int id_ = 0;
  bool alive_ = true;
  std::uint16_t due_alarms_ = 0;  // alarms that reached zero in this frame's alarm phase
};

}  // namespace ts
