// The child's progress: which items are done. An item is known by its room's
// name. The world asks its store whether an item is done (the menus' stars
// and rings) and tells it when one becomes done; a backend decides whether
// the store keeps it anywhere beyond the run.
#pragma once

#include <set>
#include <string>

namespace ts {

class ProgressStore {
 public:
  virtual ~ProgressStore() = default;
  virtual bool done(const std::string& item) const = 0;
  // Records the item as done; true the first time, false when it was done already.
  virtual bool mark_done(const std::string& item) = 0;
  // Forgets every item.
  virtual void reset() = 0;
  // Every item done, in name order.
  virtual const std::set<std::string>& items() const = 0;
};

// Progress kept for the run only.
class MemoryProgress : public ProgressStore {
 public:
  bool done(const std::string& item) const override { return items_.count(item) != 0; }
  bool mark_done(const std::string& item) override { return items_.insert(item).second; }
  void reset() override { items_.clear(); }
  const std::set<std::string>& items() const override { return items_; }

 protected:
  std::set<std::string> items_;
};

}  // namespace ts
