#pragma once

#include <FL/Fl_Button.H>

#include <string>

#include "components/bitbtn.h"
#include "components/toolkit.h"
#include "platform/fltk_x11/accessibility/accessibility.h"

// A TBitBtn on screen: the classic raised look, sunken while pressed, a dotted focus rectangle. The
// mouse released over it, Space, and Enter without Shift, Ctrl or Alt each press it once. Space
// presses it when it comes up, so holding it down (and the key repeat that brings) is still one
// press.
class ButtonWidget final : public Fl_Button, public ControlView {
 public:
  ButtonWidget(TBitBtn& button, const TBitBtn::Design& design, const TFont& font,
               Accessibility& accessibility);
  ~ButtonWidget() override;
  ButtonWidget(const ButtonWidget&) = delete;
  ButtonWidget& operator=(const ButtonWidget&) = delete;

  void Repaint() override { redraw(); }

  int handle(int event) override;
  void draw() override;

 private:
  void SpaceDown();
  void SpaceUp();
  void CancelSpace();

  TBitBtn& button_;
  Accessibility& accessibility_;
  std::string caption_;
  bool spaceHeld_ = false;
};
