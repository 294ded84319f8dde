// A compositing manager's frame is read while a DAMAGE handle watches it and the window inside it
// draws, as a form measures the frame weston's Xwayland draws around it. Xwayland paints the window
// into its frame while it serves the read, and a read that the server answers with that painting's
// report in the middle of its reply costs the program its connection.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "fixture.h"

// Xlib's macros (None, Bool) after GoogleTest, whose names they would take.
#include <FL/x.H>
#include <X11/Xlib.h>

#include "platform/fltk_x11/drawing_watch.h"
#include "platform/fltk_x11/window_pixels.h"

namespace e2e {
namespace {

// The frame the compositor's manager puts the window in, once it is shown.
Window ShownFrameOf(Display* x, Window window) {
  Window frame = 0;
  XEvent e;
  while (frame == 0) {
    XNextEvent(x, &e);
    if (e.type == ReparentNotify && e.xreparent.window == window) frame = e.xreparent.parent;
  }
  XSelectInput(x, frame, StructureNotifyMask);
  XWindowAttributes a{};
  if (XGetWindowAttributes(x, frame, &a) && a.map_state == IsViewable) return frame;
  do {
    XNextEvent(x, &e);
  } while (!(e.type == MapNotify && e.xmap.window == frame));
  return frame;
}

// Run in a process of its own, which Xlib ends should it lose the connection: a window drawn
// anew before each read of its frame's edge, the frame watched for its drawing meanwhile.
[[noreturn]] void ReadTheFrameWhileTheWindowDraws(const std::string& display) {
  Display* x = XOpenDisplay(display.c_str());
  if (x == nullptr) std::exit(2);
  fl_open_display(x);
  const Window window = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 330, 454, 0, 0, 0);
  XSelectInput(x, window, StructureNotifyMask);
  XMapWindow(x, window);
  const Window frame = ShownFrameOf(x, window);
  XWindowAttributes f{};
  XGetWindowAttributes(x, frame, &f);
  GC gc = XCreateGC(x, window, 0, nullptr);
  DrawingWatch watch;
  for (unsigned long shade = 0; shade < 100; ++shade) {
    watch.Watch(frame);
    XSetForeground(x, gc, shade * 0x020202);
    XFillRectangle(x, window, gc, 0, 0, 330, 454);
    ReadWindowPixels(x, frame, f.depth, {0, f.height / 2, 10, 1});
    watch.Stop();
    XSync(x, True);
  }
  std::fputs("read the frame 100 times\n", stderr);
  std::exit(0);
}

class FramePixels : public E2eTest {};

TEST_F(FramePixels, ReadingAWatchedFrameWhileItsWindowDrawsKeepsTheConnection) {
  UseCompositor({.name = "weston"});
  StartDesktop();
  const std::string display = DisplayString(screen().Connection());
  GTEST_FLAG_SET(death_test_style, "fast");
  EXPECT_EXIT(ReadTheFrameWhileTheWindowDraws(display), testing::ExitedWithCode(0),
              "read the frame 100 times");
}

}  // namespace
}  // namespace e2e
