#pragma once

#include <windows.h>

#include <functional>

// The scroll position of a form's client area and the window's two scroll bars. The bars show
// while the client area is smaller than the content's extent; a bar's arrows, page areas and
// thumb move the position, which never leaves the content. The form moves its controls when told
// the position changed.
class ClientScroller {
 public:
  // moved is called after every change of the position.
  explicit ClientScroller(std::function<void()> moved) : moved_(std::move(moved)) {}

  int X() const { return x_; }
  int Y() const { return y_; }

  // Fits the bars to the content's extent in the window's present client area, and the position
  // into their new range.
  void Fit(HWND hwnd, int extentW, int extentH);
  // WM_HSCROLL (SB_HORZ) or WM_VSCROLL (SB_VERT) with its request.
  void OnScroll(HWND hwnd, int bar, WORD request);

 private:
  void ScrollTo(HWND hwnd, int x, int y);

  std::function<void()> moved_;
  int x_ = 0, y_ = 0;
  bool fitting_ = false;  // setting a bar resizes the client area, which asks for a fit again
};
