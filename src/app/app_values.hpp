// The names of app-wide values that code above the subsystems reads (the
// monkey checks them between frames), taken from the subsystem that sets
// each, so that there is one spelling of every name.
#pragma once

#include <string_view>

#include "tracing/kinds.hpp"

namespace ts {

// 0 while a tracing room's glyph is still to be traced, 1 once it is traced.
inline constexpr std::string_view kTracedValue = tracing::kTraced;

}  // namespace ts
