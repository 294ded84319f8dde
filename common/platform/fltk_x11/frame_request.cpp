#include "platform/fltk_x11/frame_request.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include "platform/fltk_x11/desktop.h"
#include "platform/fltk_x11/ewmh.h"
#include "platform/fltk_x11/window_hints.h"
#include "platform/fltk_x11/x11_property.h"
#include "rules/frame_placement.h"

namespace {

struct Waiting {
  Window window = 0;
  Atom extents = 0;
  bool answered = false;
};

int OnEvent(void* xevent, void* data) {
  auto* waiting = static_cast<Waiting*>(data);
  const auto* e = static_cast<const XEvent*>(xevent);
  if (e->type == PropertyNotify && e->xproperty.window == waiting->window &&
      e->xproperty.atom == waiting->extents) {
    waiting->answered = true;
  }
  return 0;  // FLTK still handles the event
}

// An unmapped top-level window with the hints that decide the frame, as FLTK sets them on a form.
Window StandIn(const FrameQuestion& q) {
  const Window root = RootWindow(fl_display, fl_screen);
  const Window window = XCreateSimpleWindow(fl_display, root, 0, 0, static_cast<unsigned>(q.w),
                                            static_cast<unsigned>(q.h), 0, 0, 0);
  XSelectInput(fl_display, window, PropertyChangeMask);
  XSizeHints* hints = XAllocSizeHints();
  if (hints != nullptr) {
    hints->flags = PMinSize | PWinGravity;
    hints->min_width = q.fixedSize ? q.w : 1;
    hints->min_height = q.fixedSize ? q.h : 1;
    if (q.fixedSize) {
      hints->flags |= PMaxSize;
      hints->max_width = q.w;
      hints->max_height = q.h;
    }
    hints->win_gravity = StaticGravity;
    XSetWMNormalHints(fl_display, window, hints);
    XFree(hints);
  }
  if (q.toolWindow) HintToolWindow(window);
  return window;
}

}  // namespace

std::optional<FrameExtents> AskFrameBeforeMap(const FrameQuestion& question,
                                              std::chrono::milliseconds bound) {
  if (!ManagerSupports("_NET_REQUEST_FRAME_EXTENTS")) return std::nullopt;
  Waiting waiting{.window = StandIn(question),
                  .extents = XInternAtom(fl_display, "_NET_FRAME_EXTENTS", False)};
  XEvent request{};
  request.xclient.type = ClientMessage;
  request.xclient.window = waiting.window;
  request.xclient.message_type = XInternAtom(fl_display, "_NET_REQUEST_FRAME_EXTENTS", False);
  request.xclient.format = 32;
  XSendEvent(fl_display, RootWindow(fl_display, fl_screen), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &request);
  XFlush(fl_display);

  // FLTK 1.3 removes a system handler by its function alone, whatever its data; this function is
  // registered by nobody else.
  Fl::add_system_handler(&OnEvent, &waiting);
  // Each wait ends with the next event or at the deadline. A timeout's callback would not do: FLTK
  // runs it and then goes on waiting for an event, which a manager that never answers never sends.
  const auto deadline = std::chrono::steady_clock::now() + bound;
  while (!waiting.answered) {
    const std::chrono::duration<double> left = deadline - std::chrono::steady_clock::now();
    if (left.count() <= 0) break;
    Fl::wait(left.count());
  }
  Fl::remove_system_handler(&OnEvent);

  // Read even when overdue: an answer may have come with the last events read.
  std::optional<FrameExtents> frame;
  {
    const WindowProperty property(fl_display, waiting.window, waiting.extents, XA_CARDINAL, 4);
    const auto v = property.Longs();
    if (v.size() == 4) {
      int screenW = 0;
      int screenH = 0;
      DesktopSize(screenW, screenH);
      frame = PlausibleFrame(v[0], v[1], v[2], v[3], screenW, screenH);
    }
  }
  XDestroyWindow(fl_display, waiting.window);
  return frame;
}
