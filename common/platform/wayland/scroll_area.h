#pragma once

#include <functional>

#include "components/timer_service.h"
#include "platform/wayland/scroll_bar_view.h"
#include "rules/scrolling.h"

// A sizeable form's client area that scrolls as on the classic desktop (see rules/scrolling.h):
// the controls show offset by the view's start and cut at the bars, which stand over them along
// the right and bottom edges. repaint is told which part of the client area to paint again.
class ScrollArea {
 public:
  ScrollArea(TimerService& repeat, std::function<void(const Rect&)> repaint);

  // The client area's size, or the visible controls' extent, changed.
  void Layout(int clientW, int clientH, Extent content);
  // Where the view starts within the controls' extent, and the part of the client area it fills.
  int X() const { return view_.x; }
  int Y() const { return view_.y; }
  Rect View() const { return {0, 0, view_.viewW, view_.viewH}; }

  ScrollBarView& Horizontal() { return horizontal_; }
  ScrollBarView& Vertical() { return vertical_; }
  // A turn of the wheel by pixels along its axis. The vertical wheel scrolls the horizontal bar
  // when the pointer is on it, or when that is the only bar.
  void Wheel(bool horizontalAxis, int pixels, bool overHorizontalBar);

 private:
  void MoveTo(int x, int y);

  std::function<void(const Rect&)> repaint_;
  int clientW_ = 0;
  int clientH_ = 0;
  Extent content_;
  ScrollView view_;
  ScrollBarView horizontal_;
  ScrollBarView vertical_;
};
