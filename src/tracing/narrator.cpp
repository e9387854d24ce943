/*
 * Builds a table of room sounds for each manifest section that names a narrator, and registers a
 * kind whose instances share it. The sound is looked up when the alarm fires, by the room's name
 * at that moment.
 */
#include "tracing/narrator.hpp"

#include <memory>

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

  void on_alarm(int index) override {
    if (index != 0) return;
    if (auto it = table_->find(world().room_name()); it != table_->end()) world().audio().play(it->second, kPriority);
  }

 private:
  std::shared_ptr<const NarrationTable> table_;
};

}  // namespace

void register_narrator_kinds(KindRegistry& kinds, const Content& content) {
  for (const ContentSection& s : content.sections) {
    if (s.narrator.empty()) continue;
    auto table = std::make_shared<NarrationTable>();
    // A room listed twice keeps the later item's sound, though both sounds are registered.
    for (const ContentItem& item : s.items) {
      (*table)[item.room] = item.sound;
      kinds.add_sounds(s.narrator + " (" + item.where + ")", {item.sound});
    }
    // The factory and its narrators share ownership of the table, which therefore outlives this
    // function.
    kinds.add(s.narrator, [table] { return std::make_unique<Narrator>(table); });
  }
}

}  // namespace ts
