/*
 * Plays a window manager that keeps changing its mind about frame sizes. The constructor claims
 * the root window, announces itself through properties and then starts a thread, which answers map
 * and configure requests and rewrites the frame extents on a timer. The connection passes from the
 * constructor to the thread and, after the join, to the destructor, so no two threads use it at
 * once.
 */
#include "flapping_manager.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>
#include <set>
#include <stdexcept>

namespace support {

namespace {

// Global because an Xlib error handler is handed no context of its caller's.
bool refused = false;

int NoteRefusal(Display*, XErrorEvent* e) {
  if (e->error_code == BadAccess) refused = true;
  return 0;
}

}  // namespace

FlappingManager::FlappingManager(const std::string& display) : x_(XOpenDisplay(display.c_str())) {
  if (x_ == nullptr) throw std::runtime_error("cannot open the X display " + display);
  const Window root = DefaultRootWindow(x_);
  refused = false;
  XErrorHandler previous = XSetErrorHandler(&NoteRefusal);
  XSelectInput(x_, root, SubstructureRedirectMask | SubstructureNotifyMask);
  // Errors arrive asynchronously: the round trip brings a BadAccess in while NoteRefusal is still
  // installed.
  XSync(x_, False);
  XSetErrorHandler(previous);
  if (refused) {
    XCloseDisplay(x_);
    throw std::runtime_error("another window manager runs on " + display);
  }
  const Window check = XCreateSimpleWindow(x_, root, -10, -10, 1, 1, 0, 0, 0);
  const Atom checkAtom = XInternAtom(x_, "_NET_SUPPORTING_WM_CHECK", False);
  // Clients follow the root's property to the window and expect the same property there, naming
  // itself.
  for (const Window w : {root, check}) {
    XChangeProperty(x_, w, checkAtom, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&check), 1);
  }
  const Atom supported = XInternAtom(x_, "_NET_FRAME_EXTENTS", False);
  XChangeProperty(x_, root, XInternAtom(x_, "_NET_SUPPORTED", False), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&supported), 1);
  XSync(x_, False);
  thread_ = std::thread([this] { Serve(); });
}

FlappingManager::~FlappingManager() {
  // Serve sees this within about one flap, as its poll never waits longer.
  stop_ = true;
  thread_.join();
  XCloseDisplay(x_);
}

void FlappingManager::Serve() {
  using Clock = std::chrono::steady_clock;
  constexpr std::chrono::milliseconds kFlap{10};
  const Atom extents = XInternAtom(x_, "_NET_FRAME_EXTENTS", False);
  std::set<Window> clients;
  bool wide = false;
  auto flap = [&](Window w) {
    // Left, right, top, bottom, as long because Xlib takes format 32 data that way. The first call
    // writes {3, 3, 24, 6}, the next {1, 1, 20, 5}.
    const long frame[2][4] = {{1, 1, 20, 5}, {3, 3, 24, 6}};
    wide = !wide;
    XChangeProperty(x_, w, extents, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(frame[wide ? 1 : 0]), 4);
  };
  auto nextFlap = Clock::now() + kFlap;
  while (!stop_) {
    // Emptied before the poll below, which can't see events Xlib has already read into its queue.
    while (XPending(x_) > 0) {
      XEvent e;
      XNextEvent(x_, &e);
      if (e.type == MapRequest) {
        const Window w = e.xmaprequest.window;
        clients.insert(w);
        flap(w);
        XMapWindow(x_, w);
        XSetInputFocus(x_, w, RevertToPointerRoot, CurrentTime);
      } else if (e.type == ConfigureRequest) {
        const XConfigureRequestEvent& r = e.xconfigurerequest;
        // A request for both x and y counts once, a pure resize not at all.
        if ((r.value_mask & (CWX | CWY)) != 0) ++moves_;
        XWindowChanges changes{.x = r.x,
                               .y = r.y,
                               .width = r.width,
                               .height = r.height,
                               .border_width = r.border_width,
                               .sibling = r.above,
                               .stack_mode = r.detail};
        XConfigureWindow(x_, r.window, static_cast<unsigned>(r.value_mask), &changes);
        if (clients.count(r.window) != 0) flap(r.window);
      } else if (e.type == DestroyNotify) {
        clients.erase(e.xdestroywindow.window);
      } else if (e.type == UnmapNotify) {
        clients.erase(e.xunmap.window);
      }
    }
    if (Clock::now() >= nextFlap) {
      for (const Window w : clients) flap(w);
      nextFlap = Clock::now() + kFlap;
    }
    XFlush(x_);
    // Woken by the next request, or by the next flap.
    pollfd fd{.fd = ConnectionNumber(x_), .events = POLLIN, .revents = 0};
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(nextFlap - Clock::now()).count();
    // Clamped because a negative timeout would make poll wait without limit: 3 ms overdue becomes
    // 0.
    poll(&fd, 1, static_cast<int>(std::max<long>(0, left)));
  }
}

}  // namespace support
