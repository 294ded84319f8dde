#pragma once

#include <windows.h>

#include <functional>

#include "rules/scrolling.h"

// The scroll position of a form's client area and the window's two scroll bars. Which bars show,
// the view beside them and how far it scrolls are the shared rule's (ScrollFor), as on Linux: the
// system is only told the result. A bar's arrows, page areas and thumb move the position, which
// the rule keeps within the content. The form moves its controls when told the position changed.
class ClientScroller {
 public:
  // moved is called after every change of the position.
  explicit ClientScroller(std::function<void()> moved) : moved_(std::move(moved)) {}

  int X() const { return view_.x; }
  int Y() const { return view_.y; }

  // Fits the bars to the content's extent in the window's client area, and the position into
  // their new range.
  void Fit(HWND hwnd, int extentW, int extentH);
  // WM_HSCROLL (SB_HORZ) or WM_VSCROLL (SB_VERT) with its request.
  void OnScroll(HWND hwnd, int bar, WORD request);

 private:
  void ScrollTo(HWND hwnd, int x, int y);

  std::function<void()> moved_;
  // What the rule was last given: the client area as it is without bars, the content's extent
  // and the bars' breadth.
  int clientW_ = 0, clientH_ = 0, extentW_ = 0, extentH_ = 0, barBreadth_ = 0;
  ScrollView view_;
  bool fitting_ = false;  // showing a bar resizes the client area, which asks for a fit again
};
