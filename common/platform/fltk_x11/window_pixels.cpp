#include "platform/fltk_x11/window_pixels.h"

// Not a GetImage of the window itself. Where a window holds a child of another depth, as a
// compositing manager's 32-bit frame holds a program's 24-bit window, the server paints the child
// into it while it answers the read; a DAMAGE handle on the window, which the frame's drawing watch
// keeps, then reports that painting in the middle of the answer. Xwayland 22.1 under weston writes
// the report between the reply's header and its pixels, and Xlib, reading the report as pixels,
// loses its place in the stream and gives the connection up for lost. A copy into a pixmap of our
// own does the painting during a request that has no reply, and reading that pixmap paints nothing.
UniqueXImage ReadWindowPixels(Display* display, Window window, int depth, const Rect& part) {
  const auto w = static_cast<unsigned>(part.w);
  const auto h = static_cast<unsigned>(part.h);
  const Window root = DefaultRootWindow(display);
  const Pixmap copy = XCreatePixmap(display, root, w, h, static_cast<unsigned>(depth));
  XGCValues values{};
  values.foreground = 0;
  values.graphics_exposures = False;  // what the copy cannot reach stays zero, and no event says so
  GC gc = XCreateGC(display, copy, GCForeground | GCGraphicsExposures, &values);
  XFillRectangle(display, copy, gc, 0, 0, w, h);
  XCopyArea(display, window, copy, gc, part.x, part.y, w, h, 0, 0);
  XFreeGC(display, gc);
  UniqueXImage image(XGetImage(display, copy, 0, 0, w, h, AllPlanes, ZPixmap));
  XFreePixmap(display, copy);
  return image;
}
