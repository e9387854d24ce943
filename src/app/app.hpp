// Everything the app is made of, put together: the kinds of all subsystems,
// the sprite table and the rooms with their layouts, loaded from an assets
// folder. Both backends and the tests build their worlds from this.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ads/settings.hpp"
#include "assets/content.hpp"
#include "engine/kind.hpp"
#include "engine/room.hpp"
#include "engine/sprite.hpp"
#include "tracing/stroke_paths.hpp"

namespace ts {

// The ad and store kinds take the build's settings unless others are given;
// the tracing rooms' hint shows only with the rooms' stroke paths.
void register_all_kinds(KindRegistry& kinds, const Content& content, const AdSettings& ads = AdSettings::from_build(),
                        const tracing::StrokePaths* strokes = nullptr);

// The content manifest, in the assets folder.
inline constexpr std::string_view kContentFile = "data/content.json";

struct AppContent {
  Content content;  // the manifest: sections, pages, items, words
  KindRegistry kinds;
  SpriteTable sprites;
  RoomCatalogue rooms;
  tracing::StrokePaths strokes;  // the tracing rooms' strokes, for their hint
};

// Loads the app from an assets folder: data/content.json, sprites.txt,
// data/tracing_paths.txt and rooms/*.layout.
// Throws DataError naming the file and line of anything wrong.
// `sprites_read`, when given, is told the sprite table as soon as it is
// read, before the layouts (most of the time) load.
std::unique_ptr<AppContent> load_app(const std::string& assets_dir, const AdSettings& ads = AdSettings::from_build(),
                                     const std::function<void(const SpriteTable&)>& sprites_read = {});

// The assets folder: $TRACESPELL_ASSETS, else the build's or the installed
// folder next to the executable. Empty when none is found.
std::string find_assets_dir(const std::string& argv0);

}  // namespace ts
