#include "platform/fltk_x11/x_errors.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Xlib's handlers take no data of their own, so the title they name the program by is kept here,
// set once when the display is opened.
std::string& Title() {
  static std::string title;
  return title;
}

// A window manager's frames come and go as it pleases, and a window we ask about may be gone by
// the time the server reads the request: the call that asked sees its failure in its own result.
// So does anything drawn into a window that another client destroyed, which DestroyNotify then
// reports.
int OnError(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow || error->error_code == BadDrawable) return 0;
  char text[128] = "";
  XGetErrorText(display, error->error_code, text, sizeof text);
  std::fprintf(stderr, "%s: the X server refused a request (%s, request %d); going on.\n",
               Title().c_str(), text, error->request_code);
  return 0;
}

int OnLostDisplay(Display*) {
  std::fprintf(stderr, "%s: the connection to the X display was lost.\n", Title().c_str());
  std::exit(1);  // Xlib ends the program itself should this return
}

}  // namespace

void HandleXErrors(const std::string& title) {
  Title() = title;
  XSetErrorHandler(&OnError);
  XSetIOErrorHandler(&OnLostDisplay);
}

void EndForDestroyedWindow(const std::string& caption) {
  std::fprintf(stderr, "%s: the window \"%s\" was destroyed by another program.\n", Title().c_str(),
               caption.c_str());
  std::exit(1);
}
