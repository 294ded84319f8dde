/*
 * Puts the tests' questions and requests to the X server over one Xlib connection, opened by the
 * constructor and closed by the destructor. No window state is cached: each look asks the server
 * again, so an answer can be stale on arrival and tests poll with WaitUntil. Requests such as
 * RequestSize and Minimise end in XSync, which shows that the server has taken them, not that the
 * window manager has acted. Geometry builds up from Client, the client area on the root, through
 * Frame, the borders around it, to Outer, the sum of both. ActiveWindow, Frame, Activate and Close
 * first check whether the manager supports the EWMH hint and otherwise fall back on plainer X
 * means.
 */
#include "screen.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <stdexcept>

#include "wait.h"
#include "x_input.h"

namespace e2e {

namespace {

// Windows come and go under the test's feet; a request about one that has just gone is no error
// worth ending the test process for.
int IgnoreErrors(Display*, XErrorEvent*) {
  // Xlib ignores this value; what counts is that the handler returns at all, since the default one
  // ends the process. The failed call then reports through its own result.
  return 0;
}

}  // namespace

// The error handler belongs to the whole process, not to this connection, so it also covers any
// other display the test opens. A display that cannot be opened throws before any member function
// can use the null pointer.
Screen::Screen(const std::string& display, bool windowsOwnPixels)
    : windowsOwnPixels_(windowsOwnPixels) {
  XSetErrorHandler(&IgnoreErrors);
  display_ = XOpenDisplay(display.c_str());
  if (display_ == nullptr) throw std::runtime_error("cannot open display " + display);
  root_ = DefaultRootWindow(display_);
  RequireXTest(display_);
}

Screen::~Screen() {
  XCloseDisplay(display_);
}

Size Screen::DesktopSize() {
  return {DisplayWidth(display_, DefaultScreen(display_)),
          DisplayHeight(display_, DefaultScreen(display_))};
}

unsigned long Screen::Intern(const char* name) {
  return XInternAtom(display_, name, False);
}

std::vector<WindowId> Screen::ManagedWindows() {
  return support::ManagedWindows(display_);
}

bool Screen::Managed(WindowId window) {
  for (WindowId w : ManagedWindows()) {
    if (w == window) return true;
  }
  return false;
}

// A window counts only if its process id property holds exactly one item, so a window without one
// is passed over. If several windows match, the first in the manager's list is returned.
std::optional<WindowId> Screen::FindWindow(int pid, const std::string& title) {
  for (WindowId w : ManagedWindows()) {
    const auto pids = Numbers(w, "_NET_WM_PID");
    if (pids.size() == 1 && pids[0] == pid && Text(w, "WM_NAME") == title) return w;
  }
  return std::nullopt;
}

std::optional<WindowId> Screen::FindShownWindow(int pid, const std::string& title) {
  for (WindowId w : AllWindows(display_)) {
    const auto pids = Numbers(w, "_NET_WM_PID");
    const auto placement = PlacementOf(display_, w);
    if (pids.size() == 1 && pids[0] == pid && Text(w, "WM_NAME") == title && placement &&
        placement->viewable) {
      return w;
    }
  }
  return std::nullopt;
}

// A manager without EWMH (twm) names no active window; the window with the keyboard focus is it.
WindowId Screen::ActiveWindow() {
  if (Supports(display_, "_NET_ACTIVE_WINDOW")) {
    // xfwm4 writes a second item after the window (0); the first is the active window.
    const auto active = Numbers(root_, "_NET_ACTIVE_WINDOW");
    // An absent or empty property gives 0, the same value a manager writes when no window is
    // active.
    return active.empty() ? 0 : static_cast<WindowId>(active[0]);
  }
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display_, &focus, &revert);
  return focus;
}

std::optional<std::string> Screen::Text(WindowId window, const char* property) {
  return TextProperty(display_, window, property);
}

std::vector<std::string> Screen::AtomNames(WindowId window, const char* property) {
  return AtomProperty(display_, window, property);
}

std::vector<long> Screen::Numbers(WindowId window, const char* property) {
  return NumberProperty(display_, window, property);
}

// The text goes out as 8-bit items without a terminating zero, replacing any earlier value. The
// sync makes sure the property is in place before the test goes on to start a program that reads
// it.
void Screen::SetRootText(const char* property, const std::string& text) {
  XChangeProperty(display_, root_, Intern(property), XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(text.data()),
                  static_cast<int>(text.size()));
  XSync(display_, False);
}

void Screen::SetNumbers(WindowId window, const char* property, const char* type,
                        const std::vector<long>& items) {
  // Xlib takes 32-bit items as longs, whatever their width on the wire.
  XChangeProperty(display_, window, Intern(property), Intern(type), 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(items.data()),
                  static_cast<int>(items.size()));
  XSync(display_, False);
}

void Screen::ClaimToManage(const std::vector<std::string>& supported) {
  // A small window that is never mapped. EWMH wants the check property on the root and on this
  // window, both naming this window, so that a leftover root property can be told from a running
  // manager. It lasts until the connection closes, or until it is destroyed.
  const Window check = XCreateSimpleWindow(display_, root_, -1, -1, 1, 1, 0, 0, 0);
  for (const Window w : {root_, check}) {
    XChangeProperty(display_, w, Intern("_NET_SUPPORTING_WM_CHECK"), XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&check), 1);
  }
  std::vector<Atom> atoms;
  for (const std::string& name : supported) atoms.push_back(Intern(name.c_str()));
  XChangeProperty(display_, root_, Intern("_NET_SUPPORTED"), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(atoms.data()),
                  static_cast<int>(atoms.size()));
  XSync(display_, False);
}

void Screen::Destroy(WindowId window) {
  XDestroyWindow(display_, window);
  XSync(display_, False);
}

SizeHints Screen::NormalHints(WindowId window) {
  SizeHints out;
  XSizeHints hints{};
  long supplied = 0;
  // A window without the property yields hints with all three members empty. Below, each flag
  // decides whether its fields mean anything, so a field that was not supplied is not mistaken for
  // a zero.
  if (!XGetWMNormalHints(display_, window, &hints, &supplied)) return out;
  if (hints.flags & PMinSize) out.min = Size{hints.min_width, hints.min_height};
  if (hints.flags & PMaxSize) out.max = Size{hints.max_width, hints.max_height};
  if (hints.flags & (USPosition | PPosition)) out.position = Point{hints.x, hints.y};
  return out;
}

std::optional<long> Screen::WmState(WindowId window) {
  return support::WmState(display_, window);
}

Rect Screen::Client(WindowId window) {
  XWindowAttributes a{};
  // A window that has gone gives an all-zero rectangle rather than an error.
  if (!XGetWindowAttributes(display_, window, &a)) return {};
  int x = 0, y = 0;
  Window child = 0;
  // The attributes give a position relative to the parent, which is the frame once a manager has
  // reparented the window. Translating the window's own origin gives the place on the root
  // instead.
  XTranslateCoordinates(display_, window, root_, 0, 0, &x, &y, &child);
  return {x, y, a.width, a.height};
}

std::optional<FrameExtents> Screen::Frame(WindowId window) {
  if (Supports(display_, "_NET_FRAME_EXTENTS")) {
    // The four items come in the order left, right, top, bottom, which is also the member order of
    // FrameExtents.
    const auto v = Numbers(window, "_NET_FRAME_EXTENTS");
    if (v.size() != 4) return std::nullopt;
    return FrameExtents{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
                        static_cast<int>(v[3])};
  }
  // A manager that publishes no extents (twm) still shows its frame: the window's ancestor that
  // is a child of the root. Only once it manages the window is that frame its own. Extents on the
  // window then are an earlier manager's.
  if (!WmState(window)) return std::nullopt;
  const auto frame = FrameWindowRect(display_, window);
  if (!frame) return std::nullopt;
  // For example, a client area of 300x200 at 105,125 in a frame of 310x230 at 100,100 gives left
  // 5, right 410 - 405 = 5, top 25 and bottom 330 - 325 = 5.
  const Rect c = Client(window);
  return FrameExtents{c.x - frame->x, frame->x + frame->w - (c.x + c.w), c.y - frame->y,
                      frame->y + frame->h - (c.y + c.h)};
}

std::optional<Rect> Screen::Outer(WindowId window) {
  const auto frame = Frame(window);
  if (!frame) return std::nullopt;
  const Rect c = Client(window);
  return Rect{c.x - frame->left, c.y - frame->top, c.w + frame->left + frame->right,
              c.h + frame->top + frame->bottom};
}

std::optional<Rect> Screen::DrawnOuter(WindowId window) {
  const auto frame = FrameWindowRect(display_, window);
  if (!frame) return std::nullopt;
  Window w = window;
  // Climbs from the client window to its ancestor directly below the root, which is the window
  // whose pixels are examined. If a window on the way disappears, there is no answer.
  for (;;) {
    const auto p = PlacementOf(display_, w);
    if (!p) return std::nullopt;
    if (p->parent == root_) break;
    w = p->parent;
  }
  XWindowAttributes a{};
  if (!XGetWindowAttributes(display_, w, &a)) return std::nullopt;
  // The bits of a 32-bit pixel that no colour mask claims are its alpha. Colour masks that
  // together cover 0x00ffffff leave 0xff000000; the final mask drops the upper half of a 64-bit
  // long.
  const unsigned long alpha =
      a.depth == 32
          ? ~(a.visual->red_mask | a.visual->green_mask | a.visual->blue_mask) & 0xffffffff
          : 0;
  // Without an alpha channel nothing can be translucent, so the whole frame window is what the
  // user sees.
  if (alpha == 0) return frame;
  XImage* image = XGetImage(display_, w, 0, 0, static_cast<unsigned>(a.width),
                            static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
  if (image == nullptr) return std::nullopt;
  // The bounding box of every fully opaque pixel.
  int left = a.width, top = a.height, right = -1, bottom = -1;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      if ((XGetPixel(image, x, y) & alpha) != alpha) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  XDestroyImage(image);
  if (right < 0) return std::nullopt;
  // Both edges are inclusive, hence the + 1: opaque columns 10 to 319 make a width of 310. The
  // offsets count from the frame window's corner, so its root position is added.
  return Rect{frame->x + left, frame->y + top, right - left + 1, bottom - top + 1};
}

Image Screen::Grab(Rect area) {
  return support::Grab(display_, area);
}

Image Screen::GrabClient(WindowId window) {
  if (windowsOwnPixels_) {
    const Rect c = Client(window);
    // The window's own coordinates start at its client corner, so only the size of the client
    // rectangle is used here.
    return GrabWindow(display_, window, {0, 0, c.w, c.h});
  }
  return Grab(Client(window));
}

Rgb Screen::Pixel(Point p) {
  return Grab({p.x, p.y, 1, 1}).At(0, 0);
}

Rgb Screen::ClientPixel(WindowId window, Point p) {
  if (windowsOwnPixels_) return GrabWindow(display_, window, {p.x, p.y, 1, 1}).At(0, 0);
  const Rect c = Client(window);
  return Pixel({c.x + p.x, c.y + p.y});
}

void Screen::Key(const std::string& keysym, const std::vector<std::string>& modifiers) {
  std::vector<unsigned long> held;
  for (const std::string& m : modifiers) held.push_back(KeysymNamed(m));
  TapKey(display_, KeysymNamed(keysym), held);
}

void Screen::Click(Point p) {
  ClickAt(display_, p);
}

void Screen::ClickClient(WindowId window, Point p) {
  const Rect c = Client(window);
  Click({c.x + p.x, c.y + p.y});
}

// The event names the window it concerns but is sent to the root with the substructure masks,
// which is how it reaches the window manager. Data items not passed stay zero.
void Screen::SendToRoot(WindowId window, const char* type, long d0, long d1, long d2) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = Intern(type);
  e.xclient.format = 32;
  e.xclient.data.l[0] = d0;
  e.xclient.data.l[1] = d1;
  e.xclient.data.l[2] = d2;
  XSendEvent(display_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  XSync(display_, False);
}

// Source indication 2: the request comes from a pager, which window managers obey without the
// focus-stealing checks they apply to applications.
// Without EWMH (twm) the user brings an icon back by its icon, which maps the window again as
// ICCCM has it, and gives the focus by moving the pointer into the window.
void Screen::Activate(WindowId window) {
  if (Supports(display_, "_NET_ACTIVE_WINDOW")) {
    SendToRoot(window, "_NET_ACTIVE_WINDOW", 2, CurrentTime);
    return;
  }
  if (WmState(window) == 3) XMapRaised(display_, window);
  const Rect c = Client(window);
  // Two pixels inside the client's corner, so that the pointer lands in the window and not on its
  // frame.
  MovePointer(display_, {c.x + 2, c.y + 2});
}

bool Screen::Focus(WindowId window) {
  // The request is sent once at most, and not at all if the window is already active; after that
  // this only polls, and returns false when the time runs out.
  if (ActiveWindow() != window) Activate(window);
  return WaitUntil([&] { return ActiveWindow() == window; });
}

// Without EWMH the manager's close (twm's f.delete) asks the program with WM_DELETE_WINDOW.
void Screen::Close(WindowId window) {
  if (Supports(display_, "_NET_CLOSE_WINDOW")) {
    // Here the timestamp comes first and the source indication second, the reverse of
    // _NET_ACTIVE_WINDOW.
    SendToRoot(window, "_NET_CLOSE_WINDOW", CurrentTime, 2);
    return;
  }
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = Intern("WM_PROTOCOLS");
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(Intern("WM_DELETE_WINDOW"));
  e.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers the event to the client that created the window,
  // whatever events it selected.
  XSendEvent(display_, window, False, NoEventMask, &e);
  XSync(display_, False);
}

void Screen::Minimise(WindowId window) {
  XIconifyWindow(display_, window, DefaultScreen(display_));
  XSync(display_, False);
}

void Screen::RequestSize(WindowId window, Size size) {
  // A window manager normally intercepts this request and may grant another size or none, so the
  // result has to be read back with Client.
  XResizeWindow(display_, window, static_cast<unsigned>(size.w), static_cast<unsigned>(size.h));
  XSync(display_, False);
}

void Screen::RequestMove(WindowId window, Point p) {
  XMoveWindow(display_, window, p.x, p.y);
  XSync(display_, False);
}

void Screen::HearConfigures(WindowId window) {
  // Only changes after this call are reported, so it must come before the request whose effect is
  // to be heard.
  XSelectInput(display_, window, StructureNotifyMask);
  XSync(display_, False);
}

bool Screen::WaitForConfigure(WindowId window, const std::function<bool(const Rect&)>& wanted,
                              std::vector<Rect>& heard) {
  return WaitUntil([&] {
    XEvent e;
    // Takes only this window's ConfigureNotify events and does not block when there are none.
    // Events behind an accepted one stay queued for the next call.
    while (XCheckTypedWindowEvent(display_, window, ConfigureNotify, &e)) {
      const XConfigureEvent& c = e.xconfigure;
      Rect client{c.x, c.y, c.width, c.height};
      // The server's own event gives x and y relative to the parent, so they are replaced by the
      // root position. That is where the window stands now, while the size is still the one in the
      // event.
      if (!c.send_event) {
        const Point p = Client(window).TopLeft();
        client.x = p.x;
        client.y = p.y;
      }
      heard.push_back(client);
      if (wanted(client)) return true;
    }
    return false;
  });
}

}  // namespace e2e
