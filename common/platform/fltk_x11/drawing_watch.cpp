#include "platform/fltk_x11/drawing_watch.h"

#include <FL/x.H>
#include <X11/extensions/Xdamage.h>

#include <optional>

namespace {

// The first DAMAGE event's number; nullopt without the extension. Xlib asks the server once and
// keeps the answer.
std::optional<int> DamageEventBase() {
  int events = 0;
  int errors = 0;
  if (fl_display == nullptr || !XDamageQueryExtension(fl_display, &events, &errors)) {
    return std::nullopt;
  }
  return events;
}

}  // namespace

DrawingWatch::~DrawingWatch() {
  Stop();
}

void DrawingWatch::Watch(unsigned long frame) {
  if (frame == frame_ && damage_ != 0) return;
  Stop();
  if (!DamageEventBase()) return;
  frame_ = frame;
  // The server counts the whole of a window as damaged the moment a handle is made on it, and
  // reports that at once: taken for a drawing, it would have the frame read again straight away,
  // and again, for as long as the manager has not drawn. So the handle starts empty, and what it
  // reported before is ignored.
  damage_ = XDamageCreate(fl_display, frame, XDamageReportNonEmpty);
  emptied_ = NextRequest(fl_display);
  XDamageSubtract(fl_display, damage_, None, None);
}

bool DrawingWatch::Drawn(const void* xevent) {
  if (damage_ == 0) return false;
  const auto* e = static_cast<const XEvent*>(xevent);
  if (e->type == DestroyNotify && e->xdestroywindow.window == frame_) {
    frame_ = damage_ = 0;
    return false;
  }
  const std::optional<int> base = DamageEventBase();
  if (!base || e->type != *base + XDamageNotify) return false;
  if (reinterpret_cast<const XDamageNotifyEvent*>(e)->damage != damage_) return false;
  if (e->xany.serial < emptied_) return false;
  Stop();
  return true;
}

void DrawingWatch::Stop() {
  // A frame destroyed meanwhile took the handle with it, and the server refuses to destroy it
  // again; the refusal is one the program ignores (see HandleXErrors).
  if (damage_ != 0 && fl_display != nullptr) XDamageDestroy(fl_display, damage_);
  frame_ = damage_ = 0;
}
