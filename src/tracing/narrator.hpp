// The item narrators of the tracing rooms (obj_numbers_audio,
// obj_alphabet_caps_audio, obj_alphabet_small_audio).
#pragma once

namespace ts {
class KindRegistry;
void register_narrator_kinds(KindRegistry& kinds);
}  // namespace ts
