/*
 * Answers each request for ad events with an empty list.
 */
#include "engine/null_services.hpp"

#include <nlohmann/json.hpp>

namespace ts {

std::vector<EventMap> NullAdService::take_events() { return {}; }

}  // namespace ts
