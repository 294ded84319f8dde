#include "screen.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <stdexcept>

#include "wait.h"

namespace e2e {

namespace {

// Windows come and go under the test's feet; a request about one that has just gone is no error
// worth ending the test process for.
int IgnoreErrors(Display*, XErrorEvent*) {
  return 0;
}

}  // namespace

Screen::Screen(const std::string& display) {
  XSetErrorHandler(&IgnoreErrors);
  display_ = XOpenDisplay(display.c_str());
  if (display_ == nullptr) throw std::runtime_error("cannot open display " + display);
  root_ = DefaultRootWindow(display_);
  int eventBase = 0, errorBase = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(display_, &eventBase, &errorBase, &major, &minor)) {
    throw std::runtime_error("the X server lacks the XTest extension");
  }
}

Screen::~Screen() {
  XCloseDisplay(display_);
}

unsigned long Screen::Intern(const char* name) {
  return XInternAtom(display_, name, False);
}

std::vector<WindowId> Screen::ManagedWindows() {
  return ClientList(display_);
}

bool Screen::Managed(WindowId window) {
  for (WindowId w : ManagedWindows()) {
    if (w == window) return true;
  }
  return false;
}

std::optional<WindowId> Screen::FindWindow(int pid, const std::string& title) {
  for (WindowId w : ManagedWindows()) {
    const auto pids = Numbers(w, "_NET_WM_PID");
    if (pids.size() == 1 && pids[0] == pid && Text(w, "WM_NAME") == title) return w;
  }
  return std::nullopt;
}

WindowId Screen::ActiveWindow() {
  const auto active = Numbers(root_, "_NET_ACTIVE_WINDOW");
  return active.size() == 1 ? static_cast<WindowId>(active[0]) : 0;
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

void Screen::SetRootText(const char* property, const std::string& text) {
  XChangeProperty(display_, root_, Intern(property), XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(text.data()),
                  static_cast<int>(text.size()));
  XSync(display_, False);
}

SizeHints Screen::NormalHints(WindowId window) {
  SizeHints out;
  XSizeHints hints{};
  long supplied = 0;
  if (!XGetWMNormalHints(display_, window, &hints, &supplied)) return out;
  if (hints.flags & PMinSize) out.min = Size{hints.min_width, hints.min_height};
  if (hints.flags & PMaxSize) out.max = Size{hints.max_width, hints.max_height};
  return out;
}

std::optional<long> Screen::WmState(WindowId window) {
  return support::WmState(display_, window);
}

Rect Screen::Client(WindowId window) {
  XWindowAttributes a{};
  if (!XGetWindowAttributes(display_, window, &a)) return {};
  int x = 0, y = 0;
  Window child = 0;
  XTranslateCoordinates(display_, window, root_, 0, 0, &x, &y, &child);
  return {x, y, a.width, a.height};
}

std::optional<FrameExtents> Screen::Frame(WindowId window) {
  const auto v = Numbers(window, "_NET_FRAME_EXTENTS");
  if (v.size() != 4) return std::nullopt;
  return FrameExtents{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
                      static_cast<int>(v[3])};
}

std::optional<Rect> Screen::Outer(WindowId window) {
  const auto frame = Frame(window);
  if (!frame) return std::nullopt;
  const Rect c = Client(window);
  return Rect{c.x - frame->left, c.y - frame->top, c.w + frame->left + frame->right,
              c.h + frame->top + frame->bottom};
}

Image Screen::Grab(Rect area) {
  return support::Grab(display_, area);
}

Image Screen::GrabClient(WindowId window) {
  return Grab(Client(window));
}

Rgb Screen::Pixel(Point p) {
  return Grab({p.x, p.y, 1, 1}).At(0, 0);
}

Rgb Screen::ClientPixel(WindowId window, Point p) {
  const Rect c = Client(window);
  return Pixel({c.x + p.x, c.y + p.y});
}

void Screen::Key(const std::string& keysym, const std::vector<std::string>& modifiers) {
  auto code = [this](const std::string& name) {
    const KeySym sym = XStringToKeysym(name.c_str());
    if (sym == NoSymbol) throw std::invalid_argument("no keysym " + name);
    return XKeysymToKeycode(display_, sym);
  };
  for (const auto& m : modifiers) XTestFakeKeyEvent(display_, code(m), True, CurrentTime);
  XTestFakeKeyEvent(display_, code(keysym), True, CurrentTime);
  XTestFakeKeyEvent(display_, code(keysym), False, CurrentTime);
  for (auto m = modifiers.rbegin(); m != modifiers.rend(); ++m) {
    XTestFakeKeyEvent(display_, code(*m), False, CurrentTime);
  }
  XSync(display_, False);
}

void Screen::Click(Point p) {
  XTestFakeMotionEvent(display_, -1, p.x, p.y, CurrentTime);
  XTestFakeButtonEvent(display_, 1, True, CurrentTime);
  XTestFakeButtonEvent(display_, 1, False, CurrentTime);
  XSync(display_, False);
}

void Screen::ClickClient(WindowId window, Point p) {
  const Rect c = Client(window);
  Click({c.x + p.x, c.y + p.y});
}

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
void Screen::Activate(WindowId window) {
  SendToRoot(window, "_NET_ACTIVE_WINDOW", 2, CurrentTime);
}

bool Screen::Focus(WindowId window) {
  if (ActiveWindow() != window) Activate(window);
  return WaitUntil([&] { return ActiveWindow() == window; });
}

void Screen::Close(WindowId window) {
  SendToRoot(window, "_NET_CLOSE_WINDOW", CurrentTime, 2);
}

void Screen::Minimise(WindowId window) {
  XIconifyWindow(display_, window, DefaultScreen(display_));
  XSync(display_, False);
}

void Screen::RequestSize(WindowId window, Size size) {
  XResizeWindow(display_, window, static_cast<unsigned>(size.w), static_cast<unsigned>(size.h));
  XSync(display_, False);
}

void Screen::RequestMove(WindowId window, Point p) {
  XMoveWindow(display_, window, p.x, p.y);
  XSync(display_, False);
}

}  // namespace e2e
