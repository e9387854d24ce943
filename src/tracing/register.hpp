// Registers the kinds of the tracing subsystem.
#pragma once

namespace ts {
class KindRegistry;
namespace tracing {
class StrokePaths;
}
struct Content;
// The narrators are the manifest's. The hint travels the rooms' strokes from
// `paths`; without them it never shows.
void register_tracing_kinds(KindRegistry& kinds, const Content& content, const tracing::StrokePaths* paths = nullptr);
}  // namespace ts
