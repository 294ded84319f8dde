#pragma once

#include <functional>
#include <string>

#include "components/form.h"
#include "components/toolkit.h"
#include "platform/wayland/painted_control.h"

class Toplevel;

// A push button (a TBitBtn, or a box's OK): the classic raised look, sunken while held, a dotted
// focus rectangle, its caption in the given font. The primary button released over it, Space, and
// Enter without Shift, Ctrl or Alt each press it once, which calls click. Space presses it when it
// comes up, so holding it down is one press; the pointer dragged off it while held takes the press
// back, as does the focus leaving while Space is down.
class ButtonView final : public ControlView, public PaintedControl {
 public:
  ButtonView(std::function<void()> click, const Rect& bounds, const std::string& caption,
             const TFont& font, Toplevel& window);
  ~ButtonView() override;
  ButtonView(const ButtonView&) = delete;
  ButtonView& operator=(const ButtonView&) = delete;

  void Repaint() override;

  Rect Bounds() const override { return bounds_; }
  void Paint(cairo_t* cr, bool focused) override;
  bool Focusable() const override { return true; }
  void PointerPressed(int x, int y) override;
  void PointerMoved(int x, int y, bool inside) override;
  void PointerReleased(bool inside) override;
  void KeyPressed(Key key, bool plain) override;
  void KeyReleased(Key key) override;
  void FocusLost() override;

 private:
  void ShowPressed(bool pressed);

  std::function<void()> click_;
  Toplevel& window_;
  Rect bounds_;
  std::string caption_;
  TFont font_;
  bool pointerHeld_ = false;
  bool spaceHeld_ = false;
  bool shownPressed_ = false;
};
