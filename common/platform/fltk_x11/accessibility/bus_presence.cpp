#include "platform/fltk_x11/accessibility/bus_presence.h"

#include <FL/x.H>

#include <cstdlib>

namespace {

bool Named(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// The accessibility bus launcher publishes its address here for X clients. An atom that was never
// interned means no one ever set the property, and costs no round trip.
bool OnRootWindow() {
  if (fl_display == nullptr) return false;
  const Atom property = XInternAtom(fl_display, "AT_SPI_BUS", True);
  if (property == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  const int status =
      XGetWindowProperty(fl_display, RootWindow(fl_display, fl_screen), property, 0, 0, False,
                         AnyPropertyType, &type, &format, &items, &after, &data);
  if (data != nullptr) XFree(data);
  return status == Success && type != None;
}

}  // namespace

bool AccessibilityBusPresent() {
  return Named("DBUS_SESSION_BUS_ADDRESS") || Named("AT_SPI_BUS_ADDRESS") || OnRootWindow();
}
