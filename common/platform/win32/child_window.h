#pragma once

#include <windows.h>

#include <string>

#include "platform/win32/graphic_control.h"

class FormWindow;

// One of the system's controls (a BUTTON, an EDIT) as a child window of a form: made at its
// designed rectangle, handed to the form, which gives it the form's font, moves it when the form
// scrolls or rescales and passes it the notifications it receives for it, and destroyed with
// the view.
class ChildWindow : public ChildControl {
 public:
  ChildWindow(FormWindow& form, const wchar_t* systemClass, const std::string& text, DWORD style,
              DWORD exStyle, const RECT& designed);
  ~ChildWindow() override;
  ChildWindow(const ChildWindow&) = delete;
  ChildWindow& operator=(const ChildWindow&) = delete;

  HWND Handle() const { return hwnd_; }
  void Command(WORD) override {}

 protected:
  FormWindow& form_;
  HWND hwnd_ = nullptr;
};

// The rectangle a design's Left, Top, Width and Height give.
template <class Design>
RECT DesignedRect(const Design& d) {
  return {d.Left, d.Top, d.Left + d.Width, d.Top + d.Height};
}
