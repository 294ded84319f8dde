// A form's paint pass: its background and the graphic controls it paints itself.
#include <windows.h>

#include "platform/win32/colors.h"
#include "platform/win32/form_window.h"
#include "platform/win32/handles.h"

void FormWindow::Invalidate(const GraphicControl& graphic) {
  for (const PlacedControl& p : placed_) {
    if (p.graphic != &graphic) continue;
    const RECT r = OnScreen(p.rect);
    // No erase: the paint pass draws background and control together, so the lamp never shows
    // the form's colour in between.
    InvalidateRect(hwnd_, &r, FALSE);
  }
}

// The background and the graphic controls over it, drawn off screen and copied in one go, so the
// lamp never shows the form's colour in between. Should the system have no memory for the
// off-screen bitmap, they are drawn straight onto the window instead.
void FormWindow::Paint() {
  const PaintDc dc(hwnd_);
  const RECT& area = dc.Area();
  const int w = area.right - area.left;
  const int h = area.bottom - area.top;
  if (w <= 0 || h <= 0) return;
  const MemoryDc buffer(CreateCompatibleDC(dc.Get()));
  const UniqueBitmap bitmap(buffer ? CreateCompatibleBitmap(dc.Get(), w, h) : nullptr);
  if (!bitmap) {
    PaintArea(dc.Get(), area);
    return;
  }
  const Selection selected(buffer.get(), bitmap.get());
  SetViewportOrgEx(buffer.get(), -area.left, -area.top, nullptr);
  PaintArea(buffer.get(), area);
  SetViewportOrgEx(buffer.get(), 0, 0, nullptr);
  BitBlt(dc.Get(), area.left, area.top, w, h, buffer.get(), 0, 0, SRCCOPY);
}

void FormWindow::PaintArea(HDC dc, const RECT& area) const {
  // The device context's own brush: nothing to create, so nothing the system can refuse.
  {
    const Selection brush(dc, GetStockObject(DC_BRUSH));
    SetDCBrushColor(dc, ToColorRef(design_.Color));
    PatBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, PATCOPY);
  }
  for (const PlacedControl& p : placed_) {
    if (p.graphic == nullptr) continue;
    const RECT r = OnScreen(p.rect);
    RECT overlap;
    if (IntersectRect(&overlap, &r, &area)) p.graphic->Paint(dc, r);
  }
}
