// Which of a form's controls has the keyboard focus as the form is activated and deactivated.
#include <windows.h>

#include "platform/win32/form_window.h"

// Deactivated, the form remembers which of its controls had the focus; activated (not while
// minimised), it gives the focus back. True when the activation is handled here.
bool FormWindow::OnActivate(WPARAM wp) {
  if (LOWORD(wp) == WA_INACTIVE) {
    HWND focused = GetFocus();
    if (focused != nullptr && IsChild(hwnd_, focused)) focus_ = focused;
    return false;
  }
  if (HIWORD(wp)) return false;
  FocusFirstControl();
  return true;
}

// The first control in tab order that can take the focus gets it when the form is first
// activated; later it is the one that last had it.
void FormWindow::FocusFirstControl() {
  if (focus_ != nullptr && IsWindow(focus_) && IsWindowVisible(focus_) && IsWindowEnabled(focus_)) {
    SetFocus(focus_);
    return;
  }
  for (const PlacedControl& p : placed_) {
    if (p.child == nullptr) continue;
    const LONG_PTR style = GetWindowLongPtrW(p.child, GWL_STYLE);
    if ((style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED)) {
      SetFocus(p.child);
      return;
    }
  }
}
