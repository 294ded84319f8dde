#include "platform/fltk_x11/x11_window.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xresource.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <bit>
#include <memory>
#include <string>

#include "platform/fltk_x11/x11_property.h"
#include "rules/drawn_frame.h"
#include "rules/frame_placement.h"
#include "rules/pixels_per_inch.h"

namespace {

Atom Intern(const char* name) {
  return XInternAtom(fl_display, name, False);
}

}  // namespace

std::optional<FrameExtents> ReadFrameExtents(Fl_Window& window) {
  if (!window.shown()) return std::nullopt;
  const WindowProperty property(fl_display, fl_xid(&window), Intern("_NET_FRAME_EXTENTS"),
                                XA_CARDINAL, 4);
  const auto v = property.Longs();
  if (v.size() != 4) return std::nullopt;
  int screenW = 0;
  int screenH = 0;
  DesktopSize(screenW, screenH);
  return PlausibleFrame(v[0], v[1], v[2], v[3], screenW, screenH);
}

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

bool ManagerPublishesFrameExtents() {
  fl_open_display();
  // A manager that has gone (replaced in a session, or crashed) leaves its hints on the root; the
  // one that runs now is known by its check window, which names itself.
  const Window root = RootWindow(fl_display, fl_screen);
  const Atom check = Intern("_NET_SUPPORTING_WM_CHECK");
  const WindowProperty named(fl_display, root, check, XA_WINDOW, 1);
  if (named.Longs().size() != 1) return false;
  const auto window = static_cast<Window>(named.Longs()[0]);
  const WindowProperty itself(fl_display, window, check, XA_WINDOW, 1);
  if (itself.Longs().size() != 1 || static_cast<Window>(itself.Longs()[0]) != window) return false;
  const WindowProperty supported(fl_display, root, Intern("_NET_SUPPORTED"), XA_ATOM, 4096);
  const auto atoms = supported.Longs();
  const long wanted = static_cast<long>(Intern("_NET_FRAME_EXTENTS"));
  return std::find(atoms.begin(), atoms.end(), wanted) != atoms.end();
}

namespace {

// The window's ancestor that is a child of the root, or the window itself; nullopt when a window on
// the way up is gone.
std::optional<Window> TopLevelOf(Window window) {
  const Window root = RootWindow(fl_display, fl_screen);
  for (;;) {
    Window rootReturned = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(fl_display, window, &rootReturned, &parent, &children, &count)) {
      return std::nullopt;
    }
    if (children != nullptr) XFree(children);
    if (parent == root || parent == 0) return window;
    window = parent;
  }
}

// Whether the window's pixels carry an alpha channel: a 32-bit visual whose colours leave bits
// over. A compositing manager's frame is drawn in such a window; an opaque one (twm's) is not.
unsigned long AlphaMask(const XWindowAttributes& a) {
  if (a.depth != 32 || a.visual == nullptr) return 0;
  return ~(a.visual->red_mask | a.visual->green_mask | a.visual->blue_mask) & 0xffffffffUL;
}

bool HasAlpha(const XWindowAttributes& a) {
  return AlphaMask(a) != 0;
}

struct ImageDeleter {
  void operator()(XImage* image) const { XDestroyImage(image); }
};

// The alpha of the frame window's pixels along one line, from (x, y) on, `count` pixels a `step`
// apart, as 0..255.
std::vector<unsigned char> AlphaLine(Window frame, const XWindowAttributes& f, int x, int y,
                                     int count, int dx, int dy) {
  std::vector<unsigned char> line;
  if (count <= 0) return line;
  const int left = dx < 0 ? x - count + 1 : x;
  const int top = dy < 0 ? y - count + 1 : y;
  const auto w = static_cast<unsigned>(dx != 0 ? count : 1);
  const auto h = static_cast<unsigned>(dy != 0 ? count : 1);
  const std::unique_ptr<XImage, ImageDeleter> image(
      XGetImage(fl_display, frame, left, top, w, h, AllPlanes, ZPixmap));
  // An unreadable frame (gone meanwhile) reads as one not drawn yet.
  if (!image) return std::vector<unsigned char>(static_cast<std::size_t>(count), 0);
  const unsigned long mask = AlphaMask(f);
  const int shift = std::countr_zero(mask);
  const unsigned long most = mask >> shift;
  for (int i = 0; i < count; ++i) {
    const unsigned long pixel = XGetPixel(image.get(), x + i * dx - left, y + i * dy - top);
    line.push_back(static_cast<unsigned char>(((pixel & mask) >> shift) * 255 / most));
  }
  return line;
}

// Each side's alpha across its middle, from the frame window's edge in to the client.
FrameAlpha AlphaAcross(Window frame, const XWindowAttributes& f, const Rect& client) {
  const int midX = client.x + client.w / 2;
  const int midY = client.y + client.h / 2;
  return {.left = AlphaLine(frame, f, 0, midY, client.x, 1, 0),
          .right = AlphaLine(frame, f, f.width - 1, midY, f.width - client.x - client.w, -1, 0),
          .top = AlphaLine(frame, f, midX, 0, client.y, 0, 1),
          .bottom = AlphaLine(frame, f, midX, f.height - 1, f.height - client.y - client.h, 0, -1)};
}

}  // namespace

std::optional<FrameExtents> MeasureFrame(Fl_Window& window, DrawnFrameMemo& memo,
                                         DrawingWatch& drawing) {
  if (!window.shown()) return std::nullopt;
  const Window client = fl_xid(&window);
  const auto top = TopLevelOf(client);
  if (!top || *top == client) return std::nullopt;
  const Window frame = *top;
  // A manager may size its frame after it has taken the window in, and nothing then tells the
  // window: the frame's own changes are watched from now on (see FrameNewsIn).
  XSelectInput(fl_display, frame, StructureNotifyMask);
  XWindowAttributes f{};
  XWindowAttributes c{};
  if (!XGetWindowAttributes(fl_display, frame, &f) ||
      !XGetWindowAttributes(fl_display, client, &c)) {
    return std::nullopt;
  }
  // Measured inside the frame rather than on the root: the manager moves the frame and the window
  // one after the other, and two positions on the root read between those moves would make up a
  // frame that never was.
  int clientX = 0;
  int clientY = 0;
  Window child = 0;
  if (!XTranslateCoordinates(fl_display, client, frame, 0, 0, &clientX, &clientY, &child)) {
    return std::nullopt;
  }
  // A window's position names its border's outer corner, its size leaves the border out; the
  // frame's inside starts within its border.
  const int border = f.border_width;
  const Rect outer{0, 0, f.width + 2 * border, f.height + 2 * border};
  FrameExtents e = FrameAround(outer, {border + clientX, border + clientY, c.width, c.height});
  if (HasAlpha(f)) {
    auto drawn = memo.Recall(e);
    if (!drawn) {
      // The server reads back only a viewable window's pixels: a frame not yet mapped (it is
      // mapped after the window is put in it) is measured again once it is (see FrameNewsIn).
      if (f.map_state == IsViewable) {
        // Watched before it is read: a frame not drawn yet is measured again once it has been
        // (see FrameNewsIn).
        drawing.Watch(frame);
        drawn = DrawnFrame(e, AlphaAcross(frame, f, {clientX, clientY, c.width, c.height}));
      }
      if (!drawn) return std::nullopt;
      drawing.Stop();
      memo.Remember(e, *drawn);
    }
    e = *drawn;
  }
  int screenW = 0;
  int screenH = 0;
  DesktopSize(screenW, screenH);
  return PlausibleFrame(e.left, e.right, e.top, e.bottom, screenW, screenH);
}

unsigned long TopLevelWindowOf(Fl_Window& window) {
  if (!window.shown()) return 0;
  return TopLevelOf(fl_xid(&window)).value_or(0);
}

std::optional<Rect> StandsAt(Fl_Window& window) {
  if (!window.shown()) return std::nullopt;
  XWindowAttributes a{};
  if (!XGetWindowAttributes(fl_display, fl_xid(&window), &a)) return std::nullopt;
  int x = 0;
  int y = 0;
  Window child = 0;
  if (!XTranslateCoordinates(fl_display, fl_xid(&window), RootWindow(fl_display, fl_screen), 0, 0,
                             &x, &y, &child)) {
    return std::nullopt;
  }
  return Rect{x, y, a.width, a.height};
}

bool InStateOfItsOwn(Fl_Window& window) {
  if (!window.shown()) return false;
  const WindowProperty property(fl_display, fl_xid(&window), Intern("_NET_WM_STATE"), XA_ATOM, 64);
  const auto states = property.Longs();
  for (const char* name : {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ",
                           "_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE_SHADED"}) {
    const long atom = static_cast<long>(Intern(name));
    if (std::find(states.begin(), states.end(), atom) != states.end()) return true;
  }
  return false;
}

FrameNews FrameNewsIn(Fl_Window& window, const void* xevent, DrawingWatch& drawing) {
  // The watch hears of the frame it watches even once the window has gone.
  const bool drawn = drawing.Drawn(xevent);
  if (!window.shown()) return FrameNews::kNone;
  const auto* e = static_cast<const XEvent*>(xevent);
  const Window xid = fl_xid(&window);
  switch (e->type) {
    case PropertyNotify:
      return e->xproperty.window == xid && e->xproperty.atom == Intern("_NET_FRAME_EXTENTS")
                 ? FrameNews::kExtents
                 : FrameNews::kNone;
    case MapNotify:
      // The window itself, or the frame this program measured (see ConfigureNotify).
      return e->xmap.window == xid || fl_find(e->xmap.window) == nullptr ? FrameNews::kGeometry
                                                                         : FrameNews::kNone;
    case ReparentNotify:
      return e->xreparent.window == xid ? FrameNews::kReparented : FrameNews::kNone;
    case ConfigureNotify:
      // Of the windows not FLTK's own, this program watches only frames it measured.
      return e->xconfigure.window == xid || fl_find(e->xconfigure.window) == nullptr
                 ? FrameNews::kGeometry
                 : FrameNews::kNone;
    default:
      return drawn ? FrameNews::kGeometry : FrameNews::kNone;
  }
}

bool IsDestroyedBehindOurBack(Fl_Window& window, const void* xevent) {
  // The window destroys its X window itself only as it stops being shown.
  const auto* e = static_cast<const XEvent*>(xevent);
  return e->type == DestroyNotify && window.shown() && e->xdestroywindow.window == fl_xid(&window);
}
