#include "platform/sdl/window_system.hpp"

#include <SDL_image.h>

#include <cstdlib>
#include <cstring>

#if defined(TRACESPELL_X11)
#include <unistd.h>

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace ts {

namespace {
const char* const kClassVariables[] = {"SDL_VIDEO_X11_WMCLASS", "SDL_VIDEO_WAYLAND_WMCLASS"};
}

void name_window_class() {
  for (const char* name : kClassVariables) setenv(name, TRACESPELL_APP_ID, 0);  // the user's own wins
}

SDL_Window* create_app_window(int w, int h, Uint32 flags, const std::string& assets_dir, std::ostream& warnings,
                              int x, int y) {
  SDL_Window* window = SDL_CreateWindow("TraceSpell", x, y, w, h, flags);
  for (const char* name : kClassVariables)
    if (const char* value = std::getenv(name); value && std::string(value) == TRACESPELL_APP_ID) unsetenv(name);
  if (!window) return nullptr;
  const std::string icon_file = assets_dir + "/icon.png";
  if (SDL_Surface* icon = IMG_Load(icon_file.c_str())) {
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
  } else {
    warnings << "tracespell: the window has no icon: " << icon_file << ": " << IMG_GetError() << "\n";
  }
  return window;
}

#if defined(TRACESPELL_X11)
namespace {

bool x11_window(SDL_Window* window, Display*& display, Window& id) {
  SDL_SysWMinfo info;
  // SDL reads this version to know the struct's layout, so it must be filled before the call.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  display = info.info.x11.display;
  id = info.info.x11.window;
  return display != nullptr;
}

// An Xlib error handler is a plain function with no user pointer, so its result has to go through
// a global.
bool x_failed = false;
int note_x_error(Display*, XErrorEvent*) {
  x_failed = true;
  return 0;
}

// The window a window manager names on the root (or on its own check
// window) under _NET_SUPPORTING_WM_CHECK; None when there is none. A
// window left behind by a manager that has gone may be named still: the
// BadWindow that reading it brings is caught, not fatal.
Window wm_check_window(Display* display, Window on, Atom check) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  x_failed = false;
  // Errors from earlier requests arrive here, while the previous handler is still in place. The
  // second sync does the same for this read before that handler is put back.
  XSync(display, False);
  auto* previous = XSetErrorHandler(note_x_error);
  const int status = XGetWindowProperty(display, on, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data);
  XSync(display, False);
  XSetErrorHandler(previous);
  Window found = None;
  // Xlib hands back format 32 items as longs, even where a long has 64 bits, so reading one as a
  // Window is right.
  if (status == Success && !x_failed && type == XA_WINDOW && format == 32 && count == 1 && data)
    found = *reinterpret_cast<Window*>(data);
  if (data) XFree(data);
  return found;
}

}  // namespace

bool can_go_fullscreen(SDL_Window* window) {
  Display* display = nullptr;
  Window id = None;
  if (!x11_window(window, display, id)) return true;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;  // no manager ever announced itself on this server
  const Window wm = wm_check_window(display, DefaultRootWindow(display), check);
  // The named window must name itself in turn: if the root says 0x400001, window 0x400001 must
  // carry 0x400001 as well. A destroyed one yields None and fails.
  return wm != None && wm_check_window(display, wm, check) == wm;
}

namespace {
// Xlib calls this from inside whatever call found the connection gone, and
// ends the app when it returns: only a write(2) is safe here.
int display_lost(Display*) {
  static constexpr char kText[] =
      "tracespell: the display went away (the X server ended or the connection to it broke); the app ends\n";
  [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, kText, sizeof kText - 1);
  return 0;
}
}  // namespace

void say_when_the_display_goes() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::strcmp(driver, "x11") == 0) XSetIOErrorHandler(display_lost);
}

bool actual_window_size(SDL_Window* window, int& w, int& h) {
  Display* display = nullptr;
  Window id = None;
  if (!x11_window(window, display, id)) return false;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, id, &attributes)) return false;
  w = attributes.width;
  h = attributes.height;
  return true;
}

#else

bool can_go_fullscreen(SDL_Window*) { return true; }
bool actual_window_size(SDL_Window*, int&, int&) { return false; }
void say_when_the_display_goes() {}

#endif

}  // namespace ts
