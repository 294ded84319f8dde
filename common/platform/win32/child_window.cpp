#include "platform/win32/child_window.h"

#include "platform/win32/form_window.h"
#include "platform/win32/system_error.h"
#include "platform/win32/wide.h"

ChildWindow::ChildWindow(FormWindow& form, const wchar_t* systemClass, const std::string& text,
                         DWORD style, DWORD exStyle, const RECT& designed)
    : form_(form) {
  hwnd_ =
      CreateWindowExW(exStyle, systemClass, Widen(text).c_str(), WS_CHILD | style, designed.left,
                      designed.top, designed.right - designed.left, designed.bottom - designed.top,
                      form.Handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
  if (hwnd_ == nullptr) RaiseCreationFailure("a control's window");
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA,
                    reinterpret_cast<LONG_PTR>(static_cast<ChildControl*>(this)));
  form_.Add(hwnd_, designed);
}

// The form forgets the control before its window goes, so that no notification on the way out is
// handed to a control that is no longer whole.
ChildWindow::~ChildWindow() {
  form_.Remove(hwnd_);
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
  DestroyWindow(hwnd_);
}
