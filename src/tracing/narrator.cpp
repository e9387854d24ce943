/*
 * Gives a tracing section its own narrator kind, which plays one sound for the room it is created
 * in. Registration fills a table from the section's items and hands it to the kind's factory; from
 * then on the instances only read it. An instance sets alarm 0 on creation and, when that fires,
 * looks up the current room's name.
 */
#include "tracing/narrator.hpp"

#include <memory>
#include <string>
#include <vector>

#include "assets/content.hpp"
#include "engine/instance.hpp"
#include "engine/kind.hpp"
#include "engine/world.hpp"

namespace ts {

namespace {

constexpr int kDelay = 20;     // frames from creation to the item's sound
constexpr int kPriority = 1;   // narration wins a voice over clicks and pops

class Narrator final : public Instance {
 public:
  explicit Narrator(std::shared_ptr<const NarrationTable> table) : table_(std::move(table)) {}

  void on_create() override { alarm[0] = kDelay; }
  long quiet_frames() const override { return kQuietForever; }

  void on_alarm(int index) override {
    if (index != 0) return;
    const auto it = table_->find(world().room_name());
    if (it == table_->end()) return;
    const Narration& n = it->second;
    // Read when the alarm fires, so a setting changed during the delay still counts.
    const bool sound = world().settings().letter_sounds && !n.letter_sound.empty();
    world().audio().play(sound ? n.letter_sound : n.sound, kPriority);
  }

 private:
  std::shared_ptr<const NarrationTable> table_;
};

}  // namespace

void register_narrator_kinds(KindRegistry& kinds, const Content& content) {
  for (const ContentSection& s : content.sections) {
    if (s.narrator.empty()) continue;
    auto table = std::make_shared<NarrationTable>();
    for (const ContentItem& item : s.items) {
      // A prefix "snd_letter_sound_" and the name "a" give "snd_letter_sound_a".
      Narration n{item.sound, s.letter_sounds.empty() ? std::string() : s.letter_sounds + item.name};
      std::vector<std::string> sounds{n.sound};
      if (!n.letter_sound.empty()) sounds.push_back(n.letter_sound);
      kinds.add_sounds(s.narrator + " (" + item.where + ")", sounds);
      (*table)[item.room] = std::move(n);
    }
    // The factory and its narrators share ownership, so the table outlives this function.
    kinds.add(s.narrator, [table] { return std::make_unique<Narrator>(table); });
  }
}

}  // namespace ts
