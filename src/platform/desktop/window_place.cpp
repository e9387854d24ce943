/*
 * Works out the window's rectangle and keeps it between runs as a small JSON object. A rectangle
 * read back has only been checked for plausible numbers; whether it suits the present screen is
 * decided separately, against the work area. A nullopt from either step means there is no usable
 * kept place, and fitting the room's shape into the work area gives one without any file.
 */
#include "platform/desktop/window_place.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/desktop/small_file.hpp"

namespace fs = std::filesystem;

namespace ts {

namespace {

constexpr const char* kFormat = "tracespell-window";
constexpr int kVersion = 1;
constexpr int kSmallest = 160;    // a window side smaller than this is no window to open
constexpr int kFarthest = 65535;  // beyond any screen

}  // namespace

std::string default_window_place_path() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  fs::path base;
  if (config && *config == '/') {
    base = config;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = fs::path(home) / ".config";
  } else {
    return {};
  }
  return (base / "tracespell" / "window.json").string();
}

WindowPlace fit_window(const WindowPlace& area, int room_w, int room_h, double share) {
  const double aw = std::max(1, area.w) * share, ah = std::max(1, area.h) * share;
  // The smaller ratio binds. A 1024 by 768 room on a 1920 by 1080 area at 0.8 has ratios 1.5 and
  // 1.125, giving 1152 by 864 at 384, 108.
  const double scale = std::min(aw / std::max(1, room_w), ah / std::max(1, room_h));
  const int w = std::max(1, static_cast<int>(std::lround(room_w * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(room_h * scale)));
  return {area.x + (area.w - w) / 2, area.y + (area.h - h) / 2, w, h};
}

std::optional<WindowPlace> keep_on_screen(const WindowPlace& kept, const WindowPlace& area) {
  if (kept.w < kSmallest || kept.h < kSmallest) return std::nullopt;
  // Half of it (or of the work area, when it is larger) on this work area;
  // else it was on another screen.
  const long ix = std::max(0, std::min(kept.x + kept.w, area.x + area.w) - std::max(kept.x, area.x));
  const long iy = std::max(0, std::min(kept.y + kept.h, area.y + area.h) - std::max(kept.y, area.y));
  // An 800 by 600 window at x 1600 on a 1920 wide area shows 320 by 600; twice that is 384000,
  // under its 480000, so it is dropped. At x 1500 it passes and is moved to x 1120.
  if (2 * ix * iy < std::min(static_cast<long>(kept.w) * kept.h, static_cast<long>(area.w) * area.h)) return std::nullopt;
  WindowPlace p = kept;
  // The size is cut before the position is clamped: a window larger than the area would put
  // clamp's upper bound below its lower one.
  p.w = std::min(p.w, area.w);
  p.h = std::min(p.h, area.h);
  p.x = std::clamp(p.x, area.x, area.x + area.w - p.w);
  p.y = std::clamp(p.y, area.y, area.y + area.h - p.h);
  return p;
}

std::optional<WindowPlace> read_window_place(const std::string& path) {
  if (path.empty()) return std::nullopt;
  const SmallFile read = read_small_file(path, 4096);
  if (read.status != SmallFile::Status::Read || read.truncated) return std::nullopt;
  const nlohmann::json j = nlohmann::json::parse(read.text, nullptr, false);
  // Text that does not parse gives a discarded value rather than an exception, and that is no
  // object either.
  if (!j.is_object() || j.value("format", "") != kFormat) return std::nullopt;
  WindowPlace p;
  int* fields[] = {&p.x, &p.y, &p.w, &p.h};
  const char* names[] = {"x", "y", "width", "height"};
  for (std::size_t i = 0; i < std::size(fields); ++i) {
    const auto it = j.find(names[i]);
    if (it == j.end() || !it->is_number_integer()) return std::nullopt;
    const long long v = it->get<long long>();
    // Checked while still wide, so the narrowing keeps the value and later sums such as x plus
    // width fit an int.
    if (v < -kFarthest || v > kFarthest) return std::nullopt;
    *fields[i] = static_cast<int>(v);
  }
  if (p.w < kSmallest || p.h < kSmallest) return std::nullopt;
  return p;
}

bool write_window_place(const std::string& path, const WindowPlace& p) {
  if (path.empty()) return false;
  std::error_code ec;
  // The error is not looked at: if the folder is missing, the writing below fails and gives false.
  fs::create_directories(fs::path(path).parent_path(), ec);
  nlohmann::ordered_json j;
  j["format"] = kFormat;
  j["version"] = kVersion;
  j["x"] = p.x;
  j["y"] = p.y;
  j["width"] = p.w;
  j["height"] = p.h;
  std::string what;
  return write_file_atomically(path, j.dump(2) + "\n", what) == 0;
}

}  // namespace ts
