#include "platform/fltk_x11/frame_news.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

void WatchProperties(Fl_Window& window) {
  if (!window.shown()) return;
  // The events FLTK selected must stay selected, so the mask is only ever added to. Without the
  // window's attributes there is no mask to add to; the window then stays where it was shown,
  // as it does without a window manager.
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(fl_display, fl_xid(&window), &attributes) == 0) return;
  XSelectInput(fl_display, fl_xid(&window), attributes.your_event_mask | PropertyChangeMask);
}

FrameNews FrameNewsIn(Fl_Window& window, const void* xevent, DrawingWatch& drawing) {
  // The watch hears of the frame it watches even once the window has gone.
  const bool drawn = drawing.Drawn(xevent);
  if (!window.shown()) return FrameNews::kNone;
  const auto* e = static_cast<const XEvent*>(xevent);
  const Window xid = fl_xid(&window);
  switch (e->type) {
    case PropertyNotify:
      return e->xproperty.window == xid &&
                     e->xproperty.atom == XInternAtom(fl_display, "_NET_FRAME_EXTENTS", False)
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
