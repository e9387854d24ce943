#include "tracing/narrator.hpp"

#include "engine/instance.hpp"
#include "engine/kind.hpp"

namespace ts {

namespace {
// Named so that room layouts can place them; they say nothing yet.
class Narrator final : public Instance {};
}  // namespace

void register_narrator_kinds(KindRegistry& kinds) {
  for (const char* name : {"obj_numbers_audio", "obj_alphabet_caps_audio", "obj_alphabet_small_audio"})
    kinds.add_class<Narrator>(name, "");
}

}  // namespace ts
