// Object kinds as values: a name, an optional parent kind, a default sprite and
// depth, and a factory that makes the kind's instance class. A family of
// look-alike kinds is one class registered many times with different factories.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace ts {

class Instance;
class World;

struct Kind {
  std::string name;
  const Kind* parent = nullptr;
  std::string sprite;  // default sprite name, may be empty
  double depth = 0;    // default depth at creation
  // A persistent kind lives across rooms: the world creates one instance of
  // it when a run starts, in whatever room, before that room's layout, and
  // keeps it through every change of room. Layouts cannot place one.
  bool persistent = false;
  // A kind that lays out the rooms it is placed in: when such a room is
  // entered, every instance its layout places stands this many pixels
  // further right (the tracer's sidebar on the left moves the canvas and all
  // on it). Asked once per entry, before any placed instance is created.
  std::function<double(const World&)> layout_shift;
  std::function<std::unique_ptr<Instance>()> factory;

  // True when this kind is `other` or inherits from it.
  bool is_a(const Kind& other) const;
};

class KindRegistry {
 public:
  KindRegistry() = default;
  KindRegistry(const KindRegistry&) = delete;
  KindRegistry& operator=(const KindRegistry&) = delete;

  // Registers a kind; `parent` must already be registered (or be empty).
  // Registering a name twice is a programmer's mistake.
  const Kind& add(const std::string& name, std::function<std::unique_ptr<Instance>()> factory,
                  const std::string& sprite = "", const std::string& parent = "", double depth = 0);

  // Makes a registered kind persistent (see Kind::persistent).
  void make_persistent(const std::string& name);
  // Gives a registered kind its layout shift (see Kind::layout_shift).
  void set_layout_shift(const std::string& name, std::function<double(const World&)> shift);

  template <class T, class... Args>
  const Kind& add_class(const std::string& name, const std::string& sprite, Args... args) {
    return add(name, [=] { return std::make_unique<T>(args...); }, sprite);
  }

  // The kind of that name, or null.
  const Kind* find(const std::string& name) const;
  // The kind of that name; it must exist (a constant in the code).
  const Kind& get(const std::string& name) const;
  // Every kind in registration order.
  const std::vector<const Kind*>& all() const { return order_; }

  // A sound or sprite name that code asks for at run time, and who does
  // ("obj_tracer", or a kind and the manifest entry it came from), so that
  // start-up can check each is there before it is ever asked for.
  struct NameUse {
    std::string name;
    std::string user;
  };
  // Names sounds that `user`'s code can play.
  void add_sounds(const std::string& user, const std::vector<std::string>& sounds) { add_uses(sounds_, user, sounds); }
  // Names sounds that `user`'s code can play which are effects, not speech
  // (clicks, pops, cheers, sparkles): the sound-effects setting silences them.
  void add_effect_sounds(const std::string& user, const std::vector<std::string>& sounds) {
    add_uses(sounds_, user, sounds);
    effects_.insert(sounds.begin(), sounds.end());
  }
  bool is_effect_sound(const std::string& sound) const { return effects_.count(sound) != 0; }
  // Names sprites that `user`'s code draws or sets besides its kinds' own.
  void add_sprites(const std::string& user, const std::vector<std::string>& sprites) {
    add_uses(sprites_, user, sprites);
  }
  const std::vector<NameUse>& sounds() const { return sounds_; }
  const std::vector<NameUse>& sprites() const { return sprites_; }

 private:
  static void add_uses(std::vector<NameUse>& to, const std::string& user, const std::vector<std::string>& names) {
    for (const std::string& name : names) to.push_back({name, user});
  }
  std::vector<NameUse> sounds_;
  std::unordered_set<std::string> effects_;
  std::vector<NameUse> sprites_;
  std::unordered_map<std::string, std::unique_ptr<Kind>> kinds_;
  std::vector<const Kind*> order_;
};

}  // namespace ts
