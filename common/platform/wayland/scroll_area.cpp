/*
 * Keeps the view's start and the two scroll bars in step. A new layout, a drag, a press or the
 * wheel all arrive at MoveTo, which has ScrollFor settle the view and then hands the result to
 * both bars. The bars report a wanted start and take their value from here.
 */
#include "platform/wayland/scroll_area.h"

ScrollArea::ScrollArea(TimerService& repeat, std::function<void(const Rect&)> repaint)
    : repaint_(std::move(repaint)),
      horizontal_(
          true, repeat, [this](int x) { MoveTo(x, view_.y); }, repaint_),
      vertical_(
          false, repeat, [this](int y) { MoveTo(view_.x, y); }, repaint_) {}

void ScrollArea::Layout(int clientW, int clientH, Extent content) {
  clientW_ = clientW;
  clientH_ = clientH;
  content_ = content;
  MoveTo(view_.x, view_.y);
}

void ScrollArea::MoveTo(int x, int y) {
  const ScrollView before = view_;
  view_ = ScrollFor(clientW_, clientH_, content_.w, content_.h, kScrollBarBreadth, x, y);
  // Both bars are set even when the view stays put, because the content's extent may have changed.
  horizontal_.Set({0, clientH_ - kScrollBarBreadth, view_.viewW, kScrollBarBreadth}, view_.x,
                  view_.viewW, content_.w, view_.horizontal);
  vertical_.Set({clientW_ - kScrollBarBreadth, 0, kScrollBarBreadth, view_.viewH}, view_.y,
                view_.viewH, content_.h, view_.vertical);
  // The controls all move, or the view's edge does: the whole client area is painted again.
  if (view_.x != before.x || view_.y != before.y || view_.viewW != before.viewW ||
      view_.viewH != before.viewH) {
    repaint_({0, 0, clientW_, clientH_});
  }
}

void ScrollArea::Wheel(bool horizontalAxis, int pixels, bool overHorizontalBar) {
  const bool horizontal =
      horizontalAxis || overHorizontalBar || (view_.horizontal && !view_.vertical);
  (horizontal ? horizontal_ : vertical_).ScrollBy(pixels);
}
