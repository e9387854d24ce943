#include "app/content_loading.hpp"

#include <thread>
#include <vector>

#include "app/asset_check.hpp"
#include "engine/data_error.hpp"

namespace ts {

std::unique_ptr<AppContent> load_checked_content(const ContentRequest& request, std::ostream& err, int& status,
                                                 const ContentLoaded& loaded) {
  // The check of the files runs on threads of its own while the layouts
  // load, on its own copy of the sprite table.
  SpriteTable check_sprites;
  std::vector<AssetProblem> problems;
  std::thread check;
  const auto start_check = [&](const SpriteTable& sprites) {
    check_sprites = sprites;
    check = std::thread([&] { problems = check_assets(request.assets_dir, check_sprites, request.sounds_dir); });
  };
  std::unique_ptr<AppContent> app;
  try {
    app = load_app(request.assets_dir, AdSettings::from_build(), start_check);
  } catch (const DataError& e) {
    if (check.joinable()) check.join();
    err << "tracespell: " << e.what() << "\n";
    status = 1;
    return nullptr;
  }
  if (loaded) loaded(*app);
  if (check.joinable()) check.join();
  // A damaged or missing image or recording stops the app here, named, so
  // that it never draws or plays garbage later.
  if (!problems.empty()) {
    for (const auto& p : problems) err << "tracespell: " << p.file << ": " << p.what << "\n";
    err << "tracespell: " << problems.size() << (problems.size() == 1 ? " asset file is" : " asset files are")
        << " damaged or missing; reinstall tracespell, or rebuild it\n";
    status = 1;
    return nullptr;
  }
  if (!request.room.empty() && app->rooms.find(request.room) == kNoRoom) {
    err << command_line_fault("--room: no room named '" + request.room + "'");
    status = 2;
    return nullptr;
  }
  status = 0;
  return app;
}

// The thread starts in the initialiser list and uses the other members at once, so thread_ has to
// stay the last one declared. done_ is set last, when the result is complete.
ContentLoading::ContentLoading(ContentRequest request, ContentLoaded loaded)
    : thread_([this, request = std::move(request), loaded = std::move(loaded)] {
        content_ = load_checked_content(request, err_, status_, loaded);
        done_ = true;
      }) {}

ContentLoading::~ContentLoading() {
  if (thread_.joinable()) thread_.join();
}

std::unique_ptr<AppContent> ContentLoading::take(std::ostream& err, int& status) {
  if (thread_.joinable()) thread_.join();
  err << err_.str();
  status = status_;
  return std::move(content_);
}

std::string command_line_fault(const std::string& message) {
  return "tracespell: command line: " + message + " (tracespell --help shows the options)\n";
}

}  // namespace ts
