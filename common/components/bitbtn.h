#pragma once

#include <FL/Fl_Button.H>

#include <string>

#include "components/component.h"

// A push button in the classic raised look. The mouse released over it, Space, and Enter without
// Shift, Ctrl or Alt each press it once; every press raises OnClick once. Space presses it when it
// comes up, so holding it down (and the key repeat that brings) is still one press.
class TBitBtn : public Fl_Button, public TComponent {
 public:
  struct Design {
    int Left = 0, Top = 0, Width = 75, Height = 25;
    std::string Caption;
    int TabOrder = 0;
    TNotifyEvent OnClick;
  };

  TBitBtn(TComponent* Owner, const Design& design);

  const std::string& Caption() const { return caption_; }
  void SetOnClick(TNotifyEvent handler) { onClick_ = std::move(handler); }
  void Click() { Dispatch(onClick_, this); }

  int handle(int event) override;
  void draw() override;

 private:
  void SpaceDown();
  void SpaceUp();
  void CancelSpace();

  std::string caption_;
  TNotifyEvent onClick_;
  bool spaceHeld_ = false;
};
