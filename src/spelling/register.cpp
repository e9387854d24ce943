#include "spelling/register.hpp"

#include "engine/kind.hpp"

namespace ts {

void register_spelling_kinds(KindRegistry& /*kinds*/) {}

}  // namespace ts
