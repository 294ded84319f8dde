#include "platform/fltk_x11/desktop.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xresource.h>

#include <optional>
#include <string>

#include "platform/fltk_x11/x11_property.h"
#include "rules/pixels_per_inch.h"

namespace {

// RESOURCE_MANAGER as it stands now: Xlib's own copy (XResourceManagerString) is the one taken
// when the display was opened.
std::string RootResources() {
  const WindowProperty property(fl_display, RootWindow(fl_display, fl_screen), XA_RESOURCE_MANAGER,
                                XA_STRING, 1 << 20);
  return std::string(property.Text());
}

}  // namespace

int DesktopPixelsPerInch() {
  fl_open_display();
  // Looked up as Xft itself looks it up, so that "Xft*dpi" and "*dpi" count as they do there.
  XrmInitialize();
  std::optional<std::string> setting;
  const XrmDatabase resources = XrmGetStringDatabase(RootResources().c_str());
  char* type = nullptr;
  XrmValue value{};
  if (resources != nullptr && XrmGetResource(resources, "Xft.dpi", "Xft.Dpi", &type, &value) &&
      value.addr != nullptr) {
    setting = std::string(value.addr);
  }
  if (resources != nullptr) XrmDestroyDatabase(resources);
  const int millimetres = DisplayWidthMM(fl_display, fl_screen);
  const double screenFigure =
      millimetres > 0 ? DisplayWidth(fl_display, fl_screen) * 25.4 / millimetres : 0;
  return PixelsPerInch(setting, screenFigure);
}

void DesktopSize(int& w, int& h) {
  fl_open_display();
  w = DisplayWidth(fl_display, fl_screen);
  h = DisplayHeight(fl_display, fl_screen);
}
