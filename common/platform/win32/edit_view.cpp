/*
 * Keeps no copy of the text: reads and writes go straight to the system's control, converted
 * between wide and narrow strings.
 */
#include "platform/win32/edit_view.h"

#include "platform/win32/wide.h"

EditField::EditField(const TEdit::Design& design, FormWindow& form)
    : ChildWindow(form, L"EDIT", design.Text,
                  WS_TABSTOP | ES_AUTOHSCROLL | (design.Visible ? WS_VISIBLE : 0), WS_EX_CLIENTEDGE,
                  DesignedRect(design)) {}

void EditField::Repaint() {
  InvalidateRect(hwnd_, nullptr, TRUE);
}

std::string EditField::Text() const {
  // One extra character leaves room for the terminator, which GetWindowTextW writes but does not
  // count: "abc" gets 4, then shrinks to 3.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd_)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(hwnd_, text.data(), static_cast<int>(text.size()))));
  return Narrow(text);
}

void EditField::SetText(const std::string& text) {
  SetWindowTextW(hwnd_, Widen(text).c_str());
}
