// What the window system really did with the window. SDL records a
// full-screen request as granted at once, the display's size taken as the
// window's; only the window system knows whether it happened.
#pragma once

#include <SDL.h>

#include <ostream>
#include <string>

namespace ts {

// The window class (X11's WM_CLASS, Wayland's app id) is the desktop file's
// id, so a dock ties the window to its launcher. SDL 2.26 reads it from the
// environment when its video starts: call this before, create_app_window after.
void name_window_class();

// The app's window, with SDL's window `flags`, titled and classed as the
// desktop knows the app, with the build's icon (assets_dir/icon.png); a missing icon is said on
// `warnings`. The class's variables are taken from the environment again, so
// that programs the app starts do not inherit them.
SDL_Window* create_app_window(int w, int h, Uint32 flags, const std::string& assets_dir, std::ostream& warnings,
                              int x = SDL_WINDOWPOS_CENTERED, int y = SDL_WINDOWPOS_CENTERED);

// False when nobody can grant a full-screen request: an X server with no
// window manager running. Asking then only waits for an answer that never
// comes and leaves SDL with a size the window does not have.
bool can_go_fullscreen(SDL_Window* window);

// The window's size as the window system has it; false when it cannot tell
// (not on X11), and then SDL's own size is all there is.
bool actual_window_size(SDL_Window* window, int& w, int& h);

// When the display goes away (the X server ends, its connection breaks),
// the app says so in one line on standard error instead of Xlib's own
// report, and ends with status 1 as Xlib ends it; what runs at exit
// (finishing a recording) still runs. Call once the window is open.
void say_when_the_display_goes();

}  // namespace ts
