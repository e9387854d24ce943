// `tracespell --headless`: runs a script against the app and writes the event
// log. Returns the exit status: 0 ran to the end, quit or the app ended;
// 2 a bad script line (named on standard error, no frame run after it);
// 1 any other failure.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/app.hpp"
#include "engine/services.hpp"

namespace ts {

struct HeadlessOptions {
  std::string script = "-";
  std::string log = "-";
  std::optional<std::uint64_t> seed;
  std::string room;
  Graphics* graphics = nullptr;  // set for --render
  std::string progress;          // --progress FILE
  std::string settings;          // --settings FILE
  Step step = Step::Trace;       // --step
  std::string version;           // the app's, which a recording's `version` line must name
};

int run_headless(const HeadlessOptions& options, AppContent& app);

}  // namespace ts
