// A one-shot button whose action is "go to room": the section buttons, the
// page tabs, the home button and the 175 item buttons are all this class,
// registered once per kind with its target room (and, for the page tabs, a
// depth of -15 set before the wiggle's creation values). The item and
// section buttons also put their progress marks on themselves when created,
// and a tracing item's button chooses the step its room opens at.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "flow/wiggle_button.hpp"

namespace ts {

class KindRegistry;

class GoToRoomButton final : public WiggleButton {
 public:
  // Run at the end of the creation event.
  using Marks = std::function<void(Instance&)>;
  // Run by the action, just before it goes to the room.
  using Going = std::function<void(World&)>;

  explicit GoToRoomButton(std::string target, std::optional<double> depth_at_creation = std::nullopt,
                          Marks marks = {}, Going going = {})
      : target_(std::move(target)),
        depth_at_creation_(depth_at_creation),
        marks_(std::move(marks)),
        going_(std::move(going)) {}

  void on_create() override;
  const std::string& target() const { return target_; }

 protected:
  void act() override;

 private:
  std::string target_;
  std::optional<double> depth_at_creation_;
  Marks marks_;
  Going going_;
};

// Registers one go-to-room kind.
void add_go_to_room_kind(KindRegistry& kinds, const std::string& name, const std::string& sprite,
                         const std::string& target, std::optional<double> depth_at_creation = std::nullopt,
                         GoToRoomButton::Marks marks = {}, GoToRoomButton::Going going = {});

}  // namespace ts
