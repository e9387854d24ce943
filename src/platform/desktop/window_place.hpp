// Where the window opens: the size and place it had when the app last
// closed, kept in window.json beside the settings; without one, about four
// fifths of the screen's work area at the room's shape, in its middle. The
// file is a convenience, not the child's data: one that cannot be read or
// makes no sense is ignored and written anew at the next close.
#pragma once

#include <optional>
#include <string>

namespace ts {

struct WindowPlace {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const WindowPlace&) const = default;
};

// $XDG_CONFIG_HOME/tracespell/window.json (or ~/.config/...); empty with no home folder.
std::string default_window_place_path();

// The window in a work area (the screen less its panels) for a room of this
// shape: `share` of the area's width or height, whichever binds, at the
// room's shape, centred.
WindowPlace fit_window(const WindowPlace& work_area, int room_w, int room_h, double share = 0.8);

// A kept place made to fit the work area: no larger than it, and moved
// inside it. Nullopt when too little of it would show (another screen).
std::optional<WindowPlace> keep_on_screen(const WindowPlace& kept, const WindowPlace& work_area);

// The place kept in the file, or nullopt when there is none that makes sense.
std::optional<WindowPlace> read_window_place(const std::string& path);
// Keeps the place in the file, written whole or not at all; false when it cannot be.
bool write_window_place(const std::string& path, const WindowPlace& place);

}  // namespace ts
