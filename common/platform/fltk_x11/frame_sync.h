#pragma once

#include <FL/Fl_Window.H>

#include <cstdint>

// Tells a compositing window manager when the window's picture is complete, through the extended
// counter of _NET_WM_SYNC_REQUEST_COUNTER.
//
// mutter reads it whatever the window says it speaks. While the counter is odd, it shows nothing
// new of the window, and once the counter turns even it takes all of the window's pixels up
// afresh. Odd from the map until the first paint is done, the counter keeps it from taking up the
// window before that paint. On a loaded machine it otherwise now and then took the window up just
// before the first paint and never took the paint up: it showed the window's background, its
// first picture, drawn before the window had the focus and so without the focus rectangle on the
// button.
//
// The property names no basic counter, the first of the two. kwin_x11 reads that one whatever the
// window speaks, holds the window back until it answers a request, and then, now and then on a
// loaded machine, showed the window's area black for good; without it, kwin_x11 and the managers
// that read only the basic counter show the window as they always have.
//
// While the user drags the frame to resize the window, mutter asks for a counter value and shows
// the window as it was until the counter reaches it, for a second at most. Each request is answered
// with the next paint.
class FrameSync {
 public:
  FrameSync() = default;
  ~FrameSync();
  FrameSync(const FrameSync&) = delete;
  FrameSync& operator=(const FrameSync&) = delete;

  // Before the window is created: asks the server all that Start needs to know, so that Start
  // waits for no reply, which would send the map request on its own.
  void Prepare();
  // The window has been created and its map request waits in Xlib's buffer: the counter reaches
  // the server with it, the picture marked as not yet drawn. Nothing happens on a server without
  // the sync extension.
  void Start(Fl_Window& window);
  // Whether the event is the manager's side of the protocol for this window: a request, which has
  // the window paint again, or word of a frame the manager has shown. The toolkit must not see
  // those: FLTK 1.3 takes any client message whose first number is WM_DELETE_WINDOW's atom for the
  // close box, and the first number of the manager's word is a counter value, which can be that.
  bool Heard(Fl_Window& window, const void* xevent);
  // The window has painted: the picture is complete, and a request waiting is answered.
  void Painted();

 private:
  void Release();

  // The X sync counter (an XID), named as Xlib names it, which keeps Xlib's macros out of every
  // file that includes this one.
  unsigned long counter_ = 0;
  std::int64_t value_ = 0;
  // The value a request waiting for the next paint asks for; 0 while none waits.
  std::int64_t requested_ = 0;
};
