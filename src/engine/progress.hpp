// The child's progress: which steps of which items are done. An item is known
// by its room's name; a tracing item has three steps (traced over the road,
// written over a fading guide, written from memory), a word item one. The
// world asks its store whether a step is done (the menus' stars and rings)
// and tells it when one becomes done; a backend decides whether the store
// keeps it anywhere beyond the run.
#pragma once

#include <array>
#include <bitset>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace ts {

enum class Step { Trace = 0, Guided = 1, Free = 2 };
inline constexpr std::array<Step, 3> kSteps{Step::Trace, Step::Guided, Step::Free};

// "trace", "guided", "free": the names in the progress file and the event log.
inline std::string_view step_name(Step step) {
  switch (step) {
    case Step::Guided: return "guided";
    case Step::Free: return "free";
    case Step::Trace: break;
  }
  return "trace";
}

// The step of that name; nullopt for anything else.
inline std::optional<Step> step_from_name(std::string_view name) {
  for (Step step : kSteps)
    if (step_name(step) == name) return step;
  return std::nullopt;
}

using StepSet = std::bitset<kSteps.size()>;  // bit i: step i done

class ProgressStore {
 public:
  virtual ~ProgressStore() = default;
  // Whether that step of the item is done; done(item) is its first step (the menus' gold star).
  virtual bool done(const std::string& item, Step step) const = 0;
  bool done(const std::string& item) const { return done(item, Step::Trace); }
  // Records the step as done; true the first time, false when it was done already.
  virtual bool mark_done(const std::string& item, Step step) = 0;
  // Forgets every item, keeping what it forgot so that undo_reset() can put it back.
  virtual void reset() = 0;
  // Whether a reset can be undone.
  virtual bool can_undo_reset() const = 0;
  // Puts back what the last reset forgot, keeping what was done since; false when there is nothing to put back.
  virtual bool undo_reset() = 0;
  // Every item with any step done, in name order.
  virtual const std::map<std::string, StepSet>& items() const = 0;
  // What undo_reset() would put back now; empty when a reset cannot be undone.
  virtual std::map<std::string, StepSet> undoable() const = 0;
};

// Progress kept for the run only.
class MemoryProgress : public ProgressStore {
 public:
  MemoryProgress() = default;
  // Starting with these steps done, and `undo` what a reset kept to undo.
  MemoryProgress(std::map<std::string, StepSet> done, std::map<std::string, StepSet> undo)
      : items_(std::move(done)), forgotten_(std::move(undo)) {}
  using ProgressStore::done;
  bool done(const std::string& item, Step step) const override {
    const auto it = items_.find(item);
    return it != items_.end() && it->second.test(static_cast<size_t>(step));
  }
  bool mark_done(const std::string& item, Step step) override {
    StepSet& steps = items_[item];
    if (steps.test(static_cast<size_t>(step))) return false;
    steps.set(static_cast<size_t>(step));
    return true;
  }
  // A reset with nothing done keeps what the reset before it forgot, so that a
  // second tap does not lose the undo.
  void reset() override {
    if (!items_.empty()) forgotten_ = std::move(items_);
    items_.clear();
  }
  bool can_undo_reset() const override { return !forgotten_.empty(); }
  bool undo_reset() override {
    if (forgotten_.empty()) return false;
    for (const auto& [item, steps] : forgotten_) items_[item] |= steps;
    forgotten_.clear();
    return true;
  }
  const std::map<std::string, StepSet>& items() const override { return items_; }
  std::map<std::string, StepSet> undoable() const override { return forgotten_; }

 protected:
  std::map<std::string, StepSet> items_;
  std::map<std::string, StepSet> forgotten_;  // what the last reset forgot
};

}  // namespace ts
