#pragma once

#include <windows.h>

#include "components/bitbtn.h"
#include "components/toolkit.h"
#include "platform/win32/accessible_answer.h"
#include "platform/win32/button_accessible.h"
#include "platform/win32/child_window.h"
#include "platform/win32/handles.h"

// The Run button: a classic push button of the system's. A click released over it and Space press
// it by the system's own handling; Enter, which only a dialog box's manager would turn into a
// press, is taken here.
class ButtonView final : public ControlView, public ChildWindow {
 public:
  ButtonView(TBitBtn& button, const TBitBtn::Design& design, FormWindow& form);

  void Repaint() override;
  void Command(WORD notification) override;

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

  TBitBtn& button_;
  AccessibleAnswer accessible_{
      [](HWND hwnd, IAccessible* standard) { return new ButtonAccessible(hwnd, standard); }};
  // Last, so first to go: the window has its own procedure back before the answer goes, and before
  // ~ChildWindow destroys it.
  Subclassing subclassing_{hwnd_, &ButtonView::Proc, static_cast<ChildControl*>(this)};
};
