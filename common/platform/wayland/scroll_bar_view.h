#pragma once

#include <functional>
#include <optional>

#include "components/timer_service.h"
#include "platform/wayland/painted_control.h"
#include "rules/scroll_bar.h"

// One bar of a scrolling client area, drawn and worked as the X11 backend's FLTK bars are: raised
// arrows and thumb on a darker trough. A press on an arrow moves the view a line, on the trough a
// page; held, the press repeats after half a second and then every twentieth, until the button
// comes up. The thumb follows the pointer while held. The bar takes no keyboard focus: on the
// classic form the keys stay with the controls.
//
// Coordinates are the window's, never scrolled. moved is told the view's new start; repaint,
// which part of the window the bar's look changed in.
class ScrollBarView final : public PaintedControl {
 public:
  ScrollBarView(bool horizontal, TimerService& repeat, std::function<void(int)> moved,
                std::function<void(const Rect&)> repaint);
  ~ScrollBarView();
  ScrollBarView(const ScrollBarView&) = delete;
  ScrollBarView& operator=(const ScrollBarView&) = delete;

  // Where the bar stands and what it shows; a hidden bar lets go of a press it held.
  void Set(const Rect& bounds, int value, int visible, int total, bool shown);
  const ScrollBar& Bar() const { return bar_; }
  // Moves the view by pixels along the bar, as the wheel does.
  void ScrollBy(int pixels);

  Rect Bounds() const override { return bar_.bounds; }
  bool Visible() const override { return shown_; }
  void Paint(cairo_t* cr, bool focused) override;
  void PointerPressed(int x, int y) override;
  void PointerMoved(int x, int y, bool inside) override;
  void PointerReleased(bool inside) override;

 private:
  void Step();
  void StopRepeating();
  void OnFirstRepeat();

  ScrollBar bar_;
  TimerService& repeat_;
  std::function<void(int)> moved_;
  std::function<void(const Rect&)> repaint_;
  bool shown_ = false;
  // The part held down: an arrow or the trough, which repeat, or the thumb, which follows.
  ScrollBarPart held_ = ScrollBarPart::kNone;
  std::optional<TimerService::Id> repeating_;
  // Where the thumb was grabbed: the pointer along the bar, and the view's start then.
  int grabbedPointer_ = 0;
  int grabbedValue_ = 0;
};
