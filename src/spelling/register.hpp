// Registers the kinds of the spelling subsystem.
#pragma once

namespace ts {
class KindRegistry;
struct Content;
// The word pictures and the word tile's words are the manifest's.
void register_spelling_kinds(KindRegistry& kinds, const Content& content);
}  // namespace ts
