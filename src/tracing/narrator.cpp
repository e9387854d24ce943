#include "tracing/narrator.hpp"

#include <cstdio>

#include "engine/instance.hpp"
#include "engine/kind.hpp"
#include "engine/world.hpp"

namespace ts {

namespace {

constexpr int kDelay = 20;     // frames from creation to the item's sound
constexpr int kPriority = 1;   // narration wins a voice over clicks and pops

class Narrator final : public Instance {
 public:
  explicit Narrator(const NarrationTable* table) : table_(table) {}

  void on_create() override { alarm[0] = kDelay; }

  void on_alarm(int index) override {
    if (index != 0) return;
    if (auto it = table_->find(world().room_name()); it != table_->end()) world().audio().play(it->second, kPriority);
  }

 private:
  const NarrationTable* table_;
};

NarrationTable letters(const std::string& room_prefix) {
  NarrationTable table;
  for (char c = 'a'; c <= 'z'; ++c) table[room_prefix + c] = std::string("snd_alphabet_") + c;
  return table;
}

}  // namespace

const NarrationTable& numbers_narration() {
  static const NarrationTable table = [] {
    NarrationTable t;
    for (int n = 1; n <= 100; ++n) {
      char room[24];
      std::snprintf(room, sizeof room, "rm_numbers_%02d", n);
      t[room] = "snd_number_" + std::to_string(n);
    }
    return t;
  }();
  return table;
}

const NarrationTable& caps_narration() {
  static const NarrationTable table = letters("rm_alphabet_caps_");
  return table;
}

const NarrationTable& small_narration() {
  static const NarrationTable table = letters("rm_alphabet_small_");
  return table;
}

void register_narrator_kinds(KindRegistry& kinds) {
  kinds.add_class<Narrator>(std::string(kNumbersNarrator), "", &numbers_narration());
  kinds.add_class<Narrator>(std::string(kCapsNarrator), "", &caps_narration());
  kinds.add_class<Narrator>(std::string(kSmallNarrator), "", &small_narration());
}

}  // namespace ts
