#include "platform/fltk_x11/frame_measure.h"

#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <X11/Xutil.h>

#include <bit>
#include <vector>

#include "platform/fltk_x11/desktop.h"
#include "platform/fltk_x11/window_pixels.h"
#include "rules/frame_placement.h"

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

// The alpha of the frame window's pixels along one line, from (x, y) on, `count` pixels a `step`
// apart, as 0..255.
std::vector<unsigned char> AlphaLine(Window frame, const XWindowAttributes& f, int x, int y,
                                     int count, int dx, int dy) {
  std::vector<unsigned char> line;
  if (count <= 0) return line;
  const int left = dx < 0 ? x - count + 1 : x;
  const int top = dy < 0 ? y - count + 1 : y;
  const int w = dx != 0 ? count : 1;
  const int h = dy != 0 ? count : 1;
  // A frame gone meanwhile reads as one not drawn yet.
  const UniqueXImage image = ReadWindowPixels(fl_display, frame, f.depth, {left, top, w, h});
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
