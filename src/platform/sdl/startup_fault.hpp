// A fault that stops the app at start-up, said where its user can see it:
// on standard error always, and in SDL's message box when the app has a
// display to show one on. Started from a desktop menu, standard error goes
// nowhere, and nothing visible would happen otherwise.
#pragma once

#include <SDL.h>

#include <string>

namespace ts {

// The title of the message box (the app's own window is called "tracespell").
inline constexpr const char* kStartupFaultTitle = "tracespell cannot start";

// Writes `text` (one or more lines) to standard error, then shows it in a
// message box over `window` (may be null) and waits for it to be closed,
// when SDL's video runs on a real display.
void show_startup_fault(const std::string& text, SDL_Window* window);

}  // namespace ts
