#include "app/app.hpp"

#include <cstdlib>
#include <filesystem>
#include <future>

#include "ads/register.hpp"
#include "parents/register.hpp"
#include "assets/layouts.hpp"
#include "engine/data_error.hpp"
#include "flow/register.hpp"
#include "flow/rooms.hpp"
#include "spelling/register.hpp"
#include "tracing/kinds.hpp"
#include "tracing/register.hpp"

namespace ts {

namespace {

constexpr std::string_view kStrokePathsFile = "data/tracing_paths.txt";

// A room whose layout places the hint needs its strokes, or the hint could
// never show the way there.
void check_hint_paths(const AppContent& app) {
  for (RoomId id = 0; id < static_cast<RoomId>(app.rooms.size()); ++id) {
    const Room& room = app.rooms.at(id);
    for (const Placement& p : room.layout)
      if (p.kind == tracing::kHint && !app.strokes.find(room.name))
        throw DataError(p.source() + ": " + p.kind + " in " + room.name + ", but " + std::string(kStrokePathsFile) +
                        " has no strokes for that room");
  }
}

}  // namespace

void register_all_kinds(KindRegistry& kinds, const Content& content, const AdSettings& ads,
                        const tracing::StrokePaths* strokes) {
  register_flow_kinds(kinds, content);
  register_tracing_kinds(kinds, content, strokes);
  register_spelling_kinds(kinds, content);
  register_ads_kinds(kinds, ads);
  register_parents_kinds(kinds, content);
}

std::unique_ptr<AppContent> load_app(const std::string& assets_dir, const AdSettings& ads,
                                     const std::function<void(const SpriteTable&)>& sprites_read) {
  auto app = std::make_unique<AppContent>();
  app->content = Content::load(assets_dir + "/" + std::string(kContentFile));
  register_all_kinds(app->kinds, app->content, ads, &app->strokes);
  app->sprites = SpriteTable::load(assets_dir + "/sprites.txt");
  if (sprites_read) sprites_read(app->sprites);
  // The strokes are read on a thread of their own meanwhile the layouts are
  // (either may be the longer). Should the layouts throw, the future's
  // destructor waits for the thread; its own error is then not the first.
  auto strokes = std::async(std::launch::async, [path = assets_dir + "/" + std::string(kStrokePathsFile)] {
    return tracing::StrokePaths::load(path);
  });
  app->rooms = build_room_catalogue(app->content);
  load_layouts(app->rooms, assets_dir + "/rooms", app->kinds, app->sprites);
  app->strokes = strokes.get();
  check_hint_paths(*app);
  return app;
}

std::string find_assets_dir(const std::string& argv0) {
  namespace fs = std::filesystem;
  if (const char* env = std::getenv("TRACESPELL_ASSETS"); env && *env) return env;
  std::error_code ec;
  fs::path exe = fs::canonical("/proc/self/exe", ec);
  if (ec) exe = fs::absolute(argv0, ec);
  const fs::path dir = exe.parent_path();
  for (const fs::path& candidate : {dir / "assets", dir.parent_path() / "share" / "tracespell" / "assets"}) {
    if (fs::exists(candidate / "sprites.txt", ec)) return candidate.string();
  }
  return {};
}

}  // namespace ts
