#pragma once

#include <string>

#include "components/control.h"

// A push button in the classic raised look, its caption in the form's font. Every press raises
// OnClick once; which input presses it is the toolkit's to tell.
class TBitBtn : public TControl {
 public:
  struct Design {
    int Left = 0, Top = 0, Width = 75, Height = 25;
    std::string Caption;
    TNotifyEvent OnClick;
  };

  TBitBtn(TComponent* Owner, const Design& design);

  void SetOnClick(TNotifyEvent handler) { onClick_ = std::move(handler); }
  void Click() { Dispatch(onClick_, this); }

 private:
  TNotifyEvent onClick_;
};
