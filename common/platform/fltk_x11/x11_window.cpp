#include "platform/fltk_x11/x11_window.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <X11/Xatom.h>

#include <cmath>
#include <string>

#include "rules/scaling.h"

namespace {

Atom Intern(const char* name) {
  return XInternAtom(fl_display, name, False);
}

}  // namespace

FrameExtents ReadFrameExtents(Fl_Window& window) {
  FrameExtents frame;
  if (!window.shown()) return frame;
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  const int status =
      XGetWindowProperty(fl_display, fl_xid(&window), Intern("_NET_FRAME_EXTENTS"), 0, 4, False,
                         XA_CARDINAL, &type, &format, &count, &remaining, &data);
  if (status == Success && type == XA_CARDINAL && format == 32 && count == 4) {
    const auto* v = reinterpret_cast<const long*>(data);  // Xlib hands 32-bit items back as long
    frame = {static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
             static_cast<int>(v[3])};
  }
  if (data != nullptr) XFree(data);
  return frame;
}

namespace {

// RESOURCE_MANAGER as it stands now: Xlib's own copy (XResourceManagerString) is the one taken
// when the display was opened.
std::string RootResources() {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  std::string text;
  const int status =
      XGetWindowProperty(fl_display, RootWindow(fl_display, fl_screen), XA_RESOURCE_MANAGER, 0,
                         1 << 20, False, XA_STRING, &type, &format, &count, &remaining, &data);
  if (status == Success && type == XA_STRING && format == 8 && data != nullptr) {
    text.assign(reinterpret_cast<const char*>(data), count);
  }
  if (data != nullptr) XFree(data);
  return text;
}

}  // namespace

int DesktopPixelsPerInch() {
  fl_open_display();
  if (const auto chosen = PixelsPerInchFromResources(RootResources())) return *chosen;
  float horizontal = 0;
  float vertical = 0;
  Fl::screen_dpi(horizontal, vertical);
  return static_cast<int>(std::lround(vertical));
}

void DesktopSize(int& w, int& h) {
  fl_open_display();
  w = DisplayWidth(fl_display, fl_screen);
  h = DisplayHeight(fl_display, fl_screen);
}

void HintToolWindow(Fl_Window& window) {
  if (!window.shown()) return;
  // _MOTIF_WM_HINTS: which functions and decorations the window manager should offer.
  enum : long { kFunctions = 1, kDecorations = 2 };
  enum : long { kFuncMove = 4, kFuncClose = 32 };
  enum : long { kDecorBorder = 2, kDecorTitle = 8, kDecorMenu = 16 };
  long hints[5] = {kFunctions | kDecorations, kFuncMove | kFuncClose,
                   kDecorBorder | kDecorTitle | kDecorMenu, 0, 0};
  const Atom motif = Intern("_MOTIF_WM_HINTS");
  XChangeProperty(fl_display, fl_xid(&window), motif, motif, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(hints), 5);
}

void WatchProperties(Fl_Window& window) {
  if (!window.shown()) return;
  // The events FLTK selected must stay selected, so the mask is only ever added to. Without the
  // window's attributes there is no mask to add to; the window then stays where it was shown,
  // as it does without a window manager.
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(fl_display, fl_xid(&window), &attributes) == 0) return;
  XSelectInput(fl_display, fl_xid(&window), attributes.your_event_mask | PropertyChangeMask);
}

bool IsFrameExtentsChange(Fl_Window& window, const void* xevent) {
  const auto* e = static_cast<const XEvent*>(xevent);
  return e->type == PropertyNotify && window.shown() && e->xproperty.window == fl_xid(&window) &&
         e->xproperty.atom == Intern("_NET_FRAME_EXTENTS");
}

bool ManagerPublishesFrameExtents() {
  fl_open_display();
  const Atom wanted = Intern("_NET_FRAME_EXTENTS");
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  bool listed = false;
  const int status =
      XGetWindowProperty(fl_display, RootWindow(fl_display, fl_screen), Intern("_NET_SUPPORTED"), 0,
                         4096, False, XA_ATOM, &type, &format, &count, &remaining, &data);
  if (status == Success && type == XA_ATOM && format == 32) {
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < count && !listed; ++i) listed = atoms[i] == wanted;
  }
  if (data != nullptr) XFree(data);
  return listed;
}

std::optional<FrameExtents> MeasureFrame(Fl_Window& window) {
  if (!window.shown()) return std::nullopt;
  const Window root = RootWindow(fl_display, fl_screen);
  const Window client = fl_xid(&window);
  Window frame = client;
  for (;;) {
    Window rootReturned = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(fl_display, frame, &rootReturned, &parent, &children, &count)) {
      return std::nullopt;
    }
    if (children != nullptr) XFree(children);
    if (parent == root || parent == 0) break;
    frame = parent;
  }
  if (frame == client) return std::nullopt;
  XWindowAttributes f{};
  XWindowAttributes c{};
  if (!XGetWindowAttributes(fl_display, frame, &f) ||
      !XGetWindowAttributes(fl_display, client, &c)) {
    return std::nullopt;
  }
  int clientX = 0;
  int clientY = 0;
  Window child = 0;
  XTranslateCoordinates(fl_display, client, root, 0, 0, &clientX, &clientY, &child);
  // A window's position names its border's outer corner, its size leaves the border out.
  const Rect outer{f.x, f.y, f.width + 2 * f.border_width, f.height + 2 * f.border_width};
  return FrameAround(outer, {clientX, clientY, c.width, c.height});
}

bool IsMapping(Fl_Window& window, const void* xevent) {
  const auto* e = static_cast<const XEvent*>(xevent);
  return e->type == MapNotify && window.shown() && e->xmap.window == fl_xid(&window);
}
