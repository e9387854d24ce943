// Registers the kinds of the parents' corner (rm_parents) and the main
// menu's button that leads there through the parental gate.
#pragma once

namespace ts {

class KindRegistry;
struct Content;

void register_parents_kinds(KindRegistry& kinds, const Content& content);

}  // namespace ts
