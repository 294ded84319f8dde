#pragma once

#include <windows.h>

#include "components/bitbtn.h"
#include "components/toolkit.h"
#include "platform/win32/graphic_control.h"

class FormWindow;

// The Run button: a classic push button of the system's. A click released over it and Space press
// it by the system's own handling; Enter, which only a dialog box's manager would turn into a
// press, is taken here.
class ButtonView final : public ControlView, public ChildControl {
 public:
  ButtonView(TBitBtn& button, const TBitBtn::Design& design, FormWindow& form);
  ~ButtonView() override;
  ButtonView(const ButtonView&) = delete;
  ButtonView& operator=(const ButtonView&) = delete;

  void Repaint() override;
  void Command(WORD notification) override;

  HWND Handle() const { return hwnd_; }

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

  TBitBtn& button_;
  FormWindow& form_;
  HWND hwnd_;
  WNDPROC systemProc_;
};
