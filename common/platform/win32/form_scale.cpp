// A form's font, and its layout at the monitor's pixels per inch.
#include <windows.h>

#include <optional>
#include <utility>

#include "platform/win32/form_font.h"
#include "platform/win32/form_window.h"
#include "rules/scaling.h"

// The controls take the new font before the old one is deleted: a control must never be left
// writing in a deleted font.
void FormWindow::SetFont(UniqueFont font) {
  const UniqueFont old = std::exchange(font_, std::move(font));
  for (const PlacedControl& p : placed_) {
    if (p.child != nullptr)
      SendMessageW(p.child, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), TRUE);
  }
}

// The layout is designed at design_.PixelsPerInch. At another setting the font grows with it and,
// if that changes the height of "0", every control's edges grow with that height; the designed
// client size too, when the design gives one. The face's own height at the designed size stands
// for the designed text height, as on Linux. Always from the designed values
// (PlacedControls::Scale). Returns the layout's scale.
LayoutScale FormWindow::ScaleTo(int pixelsPerInch) {
  const int designedPixels = design_.Font.Pixels();
  const std::optional<int> pixels =
      ScreenFontPixels(designedPixels, design_.PixelsPerInch, pixelsPerInch);
  UniqueFont font = CreateFormFont(design_.Font, pixels.value_or(designedPixels));
  const LayoutScale scale =
      pixels ? ScaleFor(TextHeight(font.get()), designedTextHeight_) : LayoutScale{};
  pixelsPerInch_ = pixelsPerInch;
  SetFont(std::move(font));
  placed_.Scale(scale);
  for (const PlacedControl& p : placed_) {
    if (p.child != nullptr) {
      const RECT r = OnScreen(p.rect);
      MoveWindow(p.child, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    }
  }
  InvalidateRect(hwnd_, nullptr, FALSE);
  return scale;
}

// The system has moved the form to a monitor of another setting (or the user changed it) and
// suggests the outer rectangle for it there. The controls are laid out afresh for the new
// setting by the same rule as at creation.
void FormWindow::OnDpiChanged(int pixelsPerInch, const RECT& suggested) {
  ScaleTo(pixelsPerInch);
  SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  UpdateScrollBars();
}
