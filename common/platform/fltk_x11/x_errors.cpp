#include "platform/fltk_x11/x_errors.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Xlib's handlers take no data of their own, so what they need is kept here, set once when the
// display is opened: the title they name the program by, and the DAMAGE extension's BadDamage.
struct Handling {
  std::string title;
  int badDamage = -1;
};

Handling& Handled() {
  static Handling handling;
  return handling;
}

const std::string& Title() {
  return Handled().title;
}

// A window manager's frames come and go as it pleases, and a window we ask about may be gone by
// the time the server reads the request: the call that asked sees its failure in its own result.
// So does anything drawn into a window that another client destroyed, which DestroyNotify then
// reports. A watch of a frame's drawing goes with the frame, and a watch ended after that is
// refused as already gone.
int OnError(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow || error->error_code == BadDrawable) return 0;
  if (error->error_code == Handled().badDamage) return 0;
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

void HandleXErrors(Display* display, const std::string& title) {
  Handled().title = title;
  int events = 0;
  int errors = 0;
  if (XDamageQueryExtension(display, &events, &errors)) Handled().badDamage = errors + BadDamage;
  XSetErrorHandler(&OnError);
  XSetIOErrorHandler(&OnLostDisplay);
}

void EndForDestroyedWindow(const std::string& caption) {
  std::fprintf(stderr, "%s: the window \"%s\" was destroyed by another program.\n", Title().c_str(),
               caption.c_str());
  std::exit(1);
}
