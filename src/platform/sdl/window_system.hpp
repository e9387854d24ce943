// What the window system really did with the window. SDL records a
// full-screen request as granted at once, the display's size taken as the
// window's; only the window system knows whether it happened.
#pragma once

#include <SDL.h>

namespace ts {

// False when nobody can grant a full-screen request: an X server with no
// window manager running. Asking then only waits for an answer that never
// comes and leaves SDL with a size the window does not have.
bool can_go_fullscreen(SDL_Window* window);

// The window's size as the window system has it; false when it cannot tell
// (not on X11), and then SDL's own size is all there is.
bool actual_window_size(SDL_Window* window, int& w, int& h);

}  // namespace ts
