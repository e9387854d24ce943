// Registers the kinds of the tracing subsystem.
#pragma once

namespace ts {
class KindRegistry;
namespace tracing {
class StrokePaths;
}
struct Content;
// The narrators are the manifest's. The hint travels the rooms' strokes from
// `paths`, the tracer judges writings by them and the glyph's picture marks
// where they start; without them the hint never shows and every room is traced.
void register_tracing_kinds(KindRegistry& kinds, const Content& content, const tracing::StrokePaths* paths = nullptr);
}  // namespace ts
