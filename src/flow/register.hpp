// Registers the kinds of the activity flow: the title timer, the title
// picture and the navigation buttons.
#pragma once

namespace ts {
class KindRegistry;
void register_flow_kinds(KindRegistry& kinds);
}  // namespace ts
