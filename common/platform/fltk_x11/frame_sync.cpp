/*
 * Keeps one X sync counter for a window and publishes it as a window property. Start creates it at
 * an odd value, Heard notes the value a manager's request names and has the window redrawn, and
 * Painted raises the counter to an even value. Prepare makes the server queries early, and a
 * counter of 0 turns Heard and Painted into no-ops.
 */
#include "platform/fltk_x11/frame_sync.h"

#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/extensions/sync.h>

#include <algorithm>

namespace {

// The answer is cached at the first call, so callers check fl_display for null first.
bool SyncAvailable() {
  static const bool available = [] {
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    return XSyncQueryExtension(fl_display, &eventBase, &errorBase) != 0 &&
           XSyncInitialize(fl_display, &major, &minor) != 0;
  }();
  return available;
}

XSyncValue ValueOf(std::int64_t value) {
  XSyncValue v;
  XSyncIntsToValue(&v, static_cast<unsigned int>(value & 0xffffffff),
                   static_cast<int>(value >> 32));
  return v;
}

Atom AtomNamed(const char* name) {
  return XInternAtom(fl_display, name, False);
}

}  // namespace

FrameSync::~FrameSync() {
  Release();
}

void FrameSync::Prepare() {
  if (fl_display == nullptr || !SyncAvailable()) return;
  // Xlib keeps the atom once the server has named it.
  AtomNamed("_NET_WM_SYNC_REQUEST_COUNTER");
}

void FrameSync::Start(Fl_Window& window) {
  Release();
  if (fl_display == nullptr || !window.shown() || !SyncAvailable()) return;
  // Odd: a frame is being drawn.
  value_ = 1;
  counter_ = XSyncCreateCounter(fl_display, ValueOf(value_));
  // Xlib takes format-32 data as an array of long, even where long has 64 bits.
  const long counters[] = {None, static_cast<long>(counter_)};
  XChangeProperty(fl_display, fl_xid(&window), AtomNamed("_NET_WM_SYNC_REQUEST_COUNTER"),
                  XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(counters), 2);
}

bool FrameSync::Heard(Fl_Window& window, const void* xevent) {
  const auto* event = static_cast<const XEvent*>(xevent);
  if (counter_ == 0 || event->type != ClientMessage || !window.shown() ||
      event->xclient.window != fl_xid(&window) || event->xclient.format != 32) {
    return false;
  }
  const XClientMessageEvent& message = event->xclient;
  if (message.message_type == AtomNamed("_NET_WM_FRAME_DRAWN") ||
      message.message_type == AtomNamed("_NET_WM_FRAME_TIMINGS")) {
    return true;
  }
  if (message.message_type != AtomNamed("WM_PROTOCOLS") ||
      static_cast<Atom>(message.data.l[0]) != AtomNamed("_NET_WM_SYNC_REQUEST")) {
    return false;
  }
  // A request for the basic counter, which the window has none of, asks for nothing.
  if (message.data.l[4] == 0) return true;
  // The cast drops the sign extension: a low word of 0x80000000 would otherwise fill the high half
  // with ones.
  requested_ = static_cast<std::int64_t>(static_cast<std::uint32_t>(message.data.l[2])) |
               (static_cast<std::int64_t>(message.data.l[3]) << 32);
  window.redraw();
  return true;
}

void FrameSync::Painted() {
  if (counter_ == 0) return;
  // The first paint takes 1 to 2; a request for 7 then gives 8. A repaint with no request stays at
  // 2 and sends nothing.
  std::int64_t value = std::max(value_, requested_);
  requested_ = 0;
  // Even: the picture is complete.
  value += value % 2;
  if (value == value_) return;
  value_ = value;
  XSyncSetCounter(fl_display, counter_, ValueOf(value));
}

// Zeroing the counter makes a second call harmless; Start relies on this when a window is shown
// again.
void FrameSync::Release() {
  if (fl_display != nullptr && counter_ != 0) XSyncDestroyCounter(fl_display, counter_);
  counter_ = 0;
  requested_ = 0;
}
