// A form's design applied to its window, and where the window stands once realized.
#include <windows.h>

#include "platform/win32/form_font.h"
#include "platform/win32/form_style.h"
#include "platform/win32/form_window.h"
#include "platform/win32/wide.h"
#include "rules/placement.h"

void FormWindow::Apply(const TForm::Design& design) {
  // Made before design_ changes, so if CreateFormFont raises, the form keeps its old design and
  // font.
  UniqueFont font = CreateFormFont(design.Font, design.Font.Pixels());
  design_ = design;
  SetFont(std::move(font));
  // ScaleTo compares the fonts it makes with this height, so it is measured in the unscaled design
  // font.
  designedTextHeight_ = TextHeight(font_.get());
  SetWindowLongPtrW(hwnd_, GWL_STYLE, static_cast<LONG_PTR>(StyleOf(design)));
  SetWindowLongPtrW(hwnd_, GWL_EXSTYLE, static_cast<LONG_PTR>(ExStyleOf(design)));
  SetWindowTextW(hwnd_, Widen(design.Caption).c_str());
  // The designed outer rectangle, or the frame grown around the designed client area.
  const DesignedSize size =
      DesignedSizeOf(design.Width, design.Height, design.ClientWidth, design.ClientHeight);
  RECT r{design.Left, design.Top, design.Left + size.w, design.Top + size.h};
  if (size.client) {
    r = OuterForClient({0, 0, size.w, size.h}, StyleOf(design), ExStyleOf(design),
                       WindowPixelsPerInch(hwnd_));
    // The grown rectangle starts left of and above 0,0. With a left of -8 and a designed Left of
    // 100 it shifts by 108, so the outer edge, not the client area, lands on Left.
    OffsetRect(&r, design.Left - r.left, design.Top - r.top);
  }
  // SWP_FRAMECHANGED makes the window work out its frame again for the styles set above.
  SetWindowPos(hwnd_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void FormWindow::Realize() {
  // Goes first: it sets pixelsPerInch_, which the frame calculations below use, and places the
  // controls at the new scale.
  const LayoutScale scale = ScaleTo(WindowPixelsPerInch(hwnd_));
  const DesignedSize size =
      DesignedSizeOf(design_.Width, design_.Height, design_.ClientWidth, design_.ClientHeight);
  if (size.client && !scale.Identity()) {
    const RECT outer = OuterForClient({0, 0, scale.Apply(size.w), scale.Apply(size.h)},
                                      StyleOf(design_), ExStyleOf(design_), pixelsPerInch_);
    SetWindowPos(hwnd_, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
  }
  if (design_.Position == poDesktopCenter) {
    // Centred on the whole desktop, all monitors together, from the primary screen's origin.
    RECT client{};
    GetClientRect(hwnd_, &client);
    const RECT outer = OuterForClient(client, StyleOf(design_), ExStyleOf(design_), pixelsPerInch_);
    // The client starts at 0,0, so outer's left and top are negated: outer -8,-31,408,308 around
    // 400 by 300 gives left 8, right 8, top 31, bottom 8.
    const FrameExtents frame{-outer.left, outer.right - client.right, -outer.top,
                             outer.bottom - client.bottom};
    const Rect r =
        ClientCentred(GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN),
                      client.right, client.bottom, frame);
    // r places the client area; taking off the frame gives the window's own corner.
    SetWindowPos(hwnd_, nullptr, r.x - frame.left, r.y - frame.top, 0, 0,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
  }
  UpdateScrollBars();
}
