#include "app/app.hpp"

#include <cstdlib>
#include <filesystem>

#include "ads/register.hpp"
#include "assets/layouts.hpp"
#include "flow/register.hpp"
#include "flow/rooms.hpp"
#include "spelling/register.hpp"
#include "tracing/register.hpp"

namespace ts {

void register_all_kinds(KindRegistry& kinds, const AdSettings& ads) {
  register_flow_kinds(kinds);
  register_tracing_kinds(kinds);
  register_spelling_kinds(kinds);
  register_ads_kinds(kinds, ads);
}

std::unique_ptr<AppContent> load_app(const std::string& assets_dir, const AdSettings& ads,
                                     const std::function<void(const SpriteTable&)>& sprites_read) {
  auto app = std::make_unique<AppContent>();
  register_all_kinds(app->kinds, ads);
  app->sprites = SpriteTable::load(assets_dir + "/sprites.txt");
  if (sprites_read) sprites_read(app->sprites);
  app->rooms = build_room_catalogue();
  load_layouts(app->rooms, assets_dir + "/rooms", app->kinds, app->sprites);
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
