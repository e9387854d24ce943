/*
 * Loads the app's content while a second thread checks the asset files, then reports file problems
 * first and a bad room after them. Each return sets the status: 0 with the content, 1 or 2 with
 * null. ContentLoading runs the same work on its own thread and keeps messages, status and content
 * in its members until take() joins and hands them over.
 */
#include "session/content_loading.hpp"

#include <filesystem>
#include <thread>
#include <vector>

#include "app/asset_check.hpp"
#include "engine/data_error.hpp"

namespace ts {

std::unique_ptr<AppContent> load_checked_content(const ContentRequest& request, std::ostream& err, int& status,
                                                 const ContentLoaded& loaded) {
  std::error_code ec;
  // The error_code overload does not throw: a path that cannot be examined counts as no folder.
  if (!request.sounds_dir.empty() && !std::filesystem::is_directory(request.sounds_dir, ec)) {
    err << command_line_fault("--sounds (or TRACESPELL_SOUNDS): no folder named '" + printable(request.sounds_dir) + "'");
    status = 2;
    return nullptr;
  }
  // The check of the files runs on threads of its own while the layouts
  // load, on its own copy of the sprite table.
  SpriteTable check_sprites;
  std::vector<AssetProblem> problems;
  std::thread check;
  const auto start_check = [&](const SpriteTable& sprites) {
    check_sprites = sprites;
    check = std::thread([&] {
      // An exception leaving a thread's function would end the program, so it becomes the list's
      // one problem and is reported below with status 1.
      try {
        problems = check_assets(request.assets_dir, check_sprites, request.sounds_dir);
      } catch (const std::exception& e) {
        problems = {{request.assets_dir, std::string("the check of the files failed: ") + e.what()}};
      }
    });
  };
  // Anything thrown while loading (bad data, a failing disk, no memory) is
  // said and the check's thread joined before the fault goes back.
  std::unique_ptr<AppContent> app;
  const auto fault = [&](const std::string& what) {
    // Destroying a thread that is still joinable ends the program, and this one uses locals of
    // this function. It is not joinable when loading failed before start_check ran.
    if (check.joinable()) check.join();
    err << "tracespell: " << printable(what) << "\n";
    status = 1;
    return nullptr;
  };
  try {
    app = load_app(request.assets_dir, AdSettings::from_build(), start_check);
    if (loaded) loaded(*app);
  } catch (const DataError& e) {
    return fault(e.what());
  } catch (const std::exception& e) {
    return fault(std::string("cannot load the app's content: ") + e.what());
  }
  // The thread may write to problems until this join, so nothing here reads or extends the list
  // sooner.
  if (check.joinable()) check.join();
  for (AssetProblem& p : check_names_in_use(request.assets_dir, app->kinds, app->sprites)) problems.push_back(std::move(p));
  // A damaged or missing image or recording stops the app here, named, so
  // that it never draws or plays garbage later.
  if (!problems.empty()) {
    // Of 3 problems, 3 under the sounds folder ask for the replacements to be mended or removed, 1
    // asks for mending and a reinstall, 0 for a reinstall alone.
    std::size_t replaced = 0;
    for (const auto& p : problems) {
      err << "tracespell: " << printable(p.file) << ": " << printable(p.what) << "\n";
      if (!request.sounds_dir.empty() && p.file.rfind(request.sounds_dir + "/", 0) == 0) ++replaced;
    }
    err << "tracespell: " << problems.size() << (problems.size() == 1 ? " asset file is" : " asset files are")
        << " damaged or missing; "
        << (replaced == problems.size() ? "mend or remove the replacements in " + printable(request.sounds_dir)
            : replaced > 0             ? "mend the replacements in " + printable(request.sounds_dir) +
                                 ", and reinstall tracespell or rebuild it"
                                       : std::string("reinstall tracespell, or rebuild it"))
        << "\n";
    status = 1;
    return nullptr;
  }
  if (!request.room.empty() && app->rooms.find(request.room) == kNoRoom) {
    err << command_line_fault("--room: no room named '" + request.room + "'");
    status = 2;
    return nullptr;
  }
  // An unknown name was answered above, so the room here is either empty or known.
  if (request.tracing_room && !(app->content.is_item_room(request.room) && app->strokes.find(request.room))) {
    err << command_line_fault(request.room.empty()
                                  ? std::string("--step needs --room naming a number's or a letter's room")
                                  : "--step: '" + request.room + "' is no number's or letter's room");
    status = 2;
    return nullptr;
  }
  status = 0;
  return app;
}

// thread_ is declared last, so the other members exist before the thread starts writing to them.
ContentLoading::ContentLoading(ContentRequest request, ContentLoaded loaded)
    : thread_([this, request = std::move(request), loaded = std::move(loaded)] {
        content_ = load_checked_content(request, err_, status_, loaded);
        // Set last: once ready() gives true, content, messages and status are all written.
        done_ = true;
      }) {}

// Waits for a load still running, since the thread writes to this object's members.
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
  return "tracespell: command line: " + printable(message) + " (tracespell --help shows the options)\n";
}

}  // namespace ts
