// A one-shot button whose action is "go to room": the section buttons, the
// page tabs, the home button and the 175 item buttons are all this class,
// registered once per kind with its target room (and, for the page tabs, a
// depth of -15 set before the wiggle's creation values).
#pragma once

#include <optional>
#include <string>

#include "flow/wiggle_button.hpp"

namespace ts {

class KindRegistry;

class GoToRoomButton final : public WiggleButton {
 public:
  explicit GoToRoomButton(std::string target, std::optional<double> depth_at_creation = std::nullopt)
      : target_(std::move(target)), depth_at_creation_(depth_at_creation) {}

  void on_create() override;
  const std::string& target() const { return target_; }

 protected:
  void act() override;

 private:
  std::string target_;
  std::optional<double> depth_at_creation_;
};

// Registers one go-to-room kind.
void add_go_to_room_kind(KindRegistry& kinds, const std::string& name, const std::string& sprite,
                         const std::string& target, std::optional<double> depth_at_creation = std::nullopt);

}  // namespace ts
