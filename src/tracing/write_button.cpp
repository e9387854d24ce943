/*
 * Moves the item on one step and restarts the room, whose new instances read the step as they are
 * created.
 */
#include "tracing/write_button.hpp"

#include <string>

#include "engine/kind.hpp"
#include "engine/world.hpp"
#include "flow/next_button.hpp"
#include "tracing/kinds.hpp"
#include "tracing/step_check.hpp"

namespace ts::tracing {

void WriteButton::on_create() {
  depth = kFrontDepth;
  WiggleButton::on_create();
}

void WriteButton::act() {
  World& w = world();
  // Without a following step the current one is kept and the room merely restarts.
  if (const std::optional<Step> next = step_after(step_here(w))) w.set_step(*next);
  w.restart_room();
}

void register_write_button(KindRegistry& kinds) {
  kinds.add_class<WriteButton>(std::string(kWriteButton), "spr_write_btn");
}

}  // namespace ts::tracing
