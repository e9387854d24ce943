// Registers the kinds of the activity flow: the title timer, the title
// picture and the navigation buttons.
#pragma once

namespace ts {
class KindRegistry;
struct Content;
// The section buttons, page tabs and item buttons are the manifest's.
void register_flow_kinds(KindRegistry& kinds, const Content& content);
}  // namespace ts
