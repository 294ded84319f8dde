#include "platform/win32/button_view.h"

#include "platform/win32/form_window.h"
#include "platform/win32/wide.h"

namespace {

bool Held(int key) {
  return (GetKeyState(key) & 0x8000) != 0;
}

}  // namespace

ButtonView::ButtonView(TBitBtn& button, const TBitBtn::Design& design, FormWindow& form)
    : button_(button), form_(form) {
  hwnd_ = CreateWindowExW(0, L"BUTTON", Widen(design.Caption).c_str(),
                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, design.Left,
                          design.Top, design.Width, design.Height, form.Handle(), nullptr,
                          GetModuleHandleW(nullptr), nullptr);
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA,
                    reinterpret_cast<LONG_PTR>(static_cast<ChildControl*>(this)));
  systemProc_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ButtonView::Proc)));
  form_.Add(hwnd_,
            {design.Left, design.Top, design.Left + design.Width, design.Top + design.Height});
}

ButtonView::~ButtonView() {
  form_.Remove(hwnd_);
  DestroyWindow(hwnd_);
}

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
  return CallWindowProcW(self->systemProc_, hwnd, msg, wp, lp);
}
