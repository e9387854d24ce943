// Start-up: the app's content loaded, every image and recording checked and
// the room asked for found, before the first frame runs. A fault stops the
// app with what is wrong on standard error and an exit status. The windowed
// mode does this on a thread of its own while its window opens.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>

#include "app/app.hpp"

namespace ts {

struct ContentRequest {
  std::string assets_dir;
  std::string sounds_dir;  // replacement recordings, or empty
  std::string room;        // the room to start in, or empty for the first
  bool tracing_room = false;  // the room must be a tracing item's (--step opens one at a step)
};

// Told the content as soon as it is loaded, before the check of the files.
using ContentLoaded = std::function<void(const AppContent&)>;

// Loads and checks. On a fault writes its lines to `err`, sets `status` (1
// for damaged or missing content, 2 for an unknown room, or one that is no
// tracing item's where one is asked for) and returns null.
std::unique_ptr<AppContent> load_checked_content(const ContentRequest& request, std::ostream& err, int& status,
                                                 const ContentLoaded& loaded = {});

// load_checked_content on a thread of its own; `loaded` is called on it.
class ContentLoading {
 public:
  ContentLoading(ContentRequest request, ContentLoaded loaded);
  ~ContentLoading();
  ContentLoading(const ContentLoading&) = delete;
  ContentLoading& operator=(const ContentLoading&) = delete;

  // True once the thread is done (take() would not wait).
  bool ready() const { return done_; }
  // Waits for the thread: the content, or null after writing the fault to
  // `err` with `status` set. Once only.
  std::unique_ptr<AppContent> take(std::ostream& err, int& status);

 private:
  std::ostringstream err_;
  int status_ = 0;
  std::unique_ptr<AppContent> content_;
  std::atomic<bool> done_{false};
  std::thread thread_;
};

// The line that a bad command line is answered with.
std::string command_line_fault(const std::string& message);

}  // namespace ts
