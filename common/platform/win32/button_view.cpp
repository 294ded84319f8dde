#include "platform/win32/button_view.h"

namespace {

bool Held(int key) {
  return (GetKeyState(key) & 0x8000) != 0;
}

}  // namespace

ButtonView::ButtonView(TBitBtn& button, const TBitBtn::Design& design, FormWindow& form)
    : ChildWindow(form, L"BUTTON", design.Caption, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0,
                  DesignedRect(design)),
      button_(button) {}

void ButtonView::Repaint() {
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void ButtonView::Command(WORD notification) {
  if (notification == BN_CLICKED) button_.Click();
}

LRESULT CALLBACK ButtonView::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* self = static_cast<ButtonView*>(
      reinterpret_cast<ChildControl*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)));
  // Enter with neither Shift nor Ctrl (Alt makes it a system key, which never comes here) presses
  // the button once per key press, repeats included, as a dialog's default button is pressed.
  if (msg == WM_KEYDOWN && wp == VK_RETURN && !Held(VK_SHIFT) && !Held(VK_CONTROL) &&
      !Held(VK_MENU)) {
    self->button_.Click();
    return 0;
  }
  // The Enter key's character would beep.
  if (msg == WM_CHAR && wp == '\r') return 0;
  if (msg == WM_GETOBJECT) {
    if (const std::optional<LRESULT> answer = self->accessible_.Answer(hwnd, wp, lp))
      return *answer;
  }
  return self->subclassing_.CallOriginal(msg, wp, lp);
}
