// A form's scrolled client area: where its controls show, and the bars that move them.
#include <windows.h>

#include "platform/win32/form_window.h"
#include "rules/scrolling.h"

RECT FormWindow::OnScreen(const RECT& r) const {
  const int x = scroller_.X();
  const int y = scroller_.Y();
  return {r.left - x, r.top - y, r.right - x, r.bottom - y};
}

// The scroll bars show while the client area is smaller than the controls' extent: the right and
// bottom edges of the outermost visible control.
void FormWindow::UpdateScrollBars() {
  if (!Scrolls()) return;
  const Extent extent = placed_.VisibleExtent();
  scroller_.Fit(hwnd_, extent.w, extent.h);
}

// The child windows are moved by hand rather than by ScrollWindowEx, which moves only what shows:
// a form scrolled while hidden or minimised would leave them behind.
void FormWindow::Scrolled() {
  for (const PlacedControl& p : placed_) {
    if (p.child == nullptr) continue;
    const RECT r = OnScreen(p.rect);
    SetWindowPos(p.child, nullptr, r.left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  InvalidateRect(hwnd_, nullptr, FALSE);
}
