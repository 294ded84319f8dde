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

struct Property {
  ::Atom type = None;
  int format = 0;
  std::vector<unsigned char> bytes;
  unsigned long count = 0;
  std::vector<long> items;  // format 32: Xlib hands each item back as a long
};

std::optional<Property> Read(Display* d, Window w, ::Atom name) {
  Property p;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(d, w, name, 0, 1 << 16, False, AnyPropertyType, &p.type, &p.format,
                         &p.count, &remaining, &data) != Success) {
    return std::nullopt;
  }
  if (p.type == None) {
    if (data != nullptr) XFree(data);
    return std::nullopt;
  }
  if (p.format == 8) {
    p.bytes.assign(data, data + p.count);
  } else if (p.format == 32) {
    const auto* items = reinterpret_cast<const long*>(data);
    p.items.assign(items, items + p.count);
  } else if (p.format == 16) {
    const auto* items = reinterpret_cast<const short*>(data);
    for (unsigned long i = 0; i < p.count; ++i) p.items.push_back(items[i]);
  }
  XFree(data);
  return p;
}

int Channel(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1) == 0) ++shift;
  const unsigned long value = (pixel & mask) >> shift;
  const unsigned long max = mask >> shift;
  return static_cast<int>(value * 255 / max);
}

}  // namespace

bool Uniform(const Image& image, const Rect& area, Rgb colour) {
  for (int y = area.y; y < area.y + area.h; ++y) {
    for (int x = area.x; x < area.x + area.w; ++x) {
      if (image.At(x, y) != colour) return false;
    }
  }
  return true;
}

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

bool Screen::WindowManagerPresent() {
  const auto check = Numbers(root_, "_NET_SUPPORTING_WM_CHECK");
  if (check.size() != 1) return false;
  const auto self = Numbers(static_cast<Window>(check[0]), "_NET_SUPPORTING_WM_CHECK");
  if (self.size() != 1 || self[0] != check[0]) return false;
  // openbox claims the screen well before it handles new windows; the work area comes with the
  // rest of its start-up, and a window mapped before then can go unmanaged.
  return Numbers(root_, "_NET_WORKAREA").size() >= 4;
}

std::vector<WindowId> Screen::ManagedWindows() {
  std::vector<WindowId> out;
  for (long w : Numbers(root_, "_NET_CLIENT_LIST")) out.push_back(static_cast<WindowId>(w));
  return out;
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
  const auto p = Read(display_, window, Intern(property));
  if (!p || p->format != 8) return std::nullopt;
  return std::string(p->bytes.begin(), p->bytes.end());
}

std::vector<std::string> Screen::AtomNames(WindowId window, const char* property) {
  std::vector<std::string> out;
  const auto p = Read(display_, window, Intern(property));
  if (!p || p->type != XA_ATOM) return out;
  for (long a : p->items) {
    char* name = XGetAtomName(display_, static_cast<::Atom>(a));
    if (name != nullptr) {
      out.emplace_back(name);
      XFree(name);
    }
  }
  return out;
}

std::vector<long> Screen::Numbers(WindowId window, const char* property) {
  const auto p = Read(display_, window, Intern(property));
  if (!p) return {};
  return p->items;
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
  const auto p = Read(display_, window, Intern("WM_STATE"));
  if (!p || p->items.empty()) return std::nullopt;
  return p->items[0];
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
  std::vector<Rgb> pixels;
  XImage* image = XGetImage(display_, root_, area.x, area.y, static_cast<unsigned>(area.w),
                            static_cast<unsigned>(area.h), AllPlanes, ZPixmap);
  if (image == nullptr) {
    pixels.assign(static_cast<std::size_t>(area.w * area.h), Rgb{-1, -1, -1});
    return {area, pixels};
  }
  pixels.reserve(static_cast<std::size_t>(area.w * area.h));
  for (int y = 0; y < area.h; ++y) {
    for (int x = 0; x < area.w; ++x) {
      const unsigned long p = XGetPixel(image, x, y);
      pixels.push_back({Channel(p, image->red_mask), Channel(p, image->green_mask),
                        Channel(p, image->blue_mask)});
    }
  }
  XDestroyImage(image);
  return {area, pixels};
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
