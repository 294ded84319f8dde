#pragma once

#include <windows.h>

#include <functional>
#include <optional>

#include "platform/win32/handles.h"
#include "platform/win32/standard_accessible.h"

// Answers WM_GETOBJECT for one window's client area with an MSAA object of ours. The object, and
// the COM apartment it is served from, are made at the first question: a program that no
// assistive technology looks at starts nothing and pays nothing. They last until the window's end.
//
// Whatever the system refuses on the way (COM, the standard object, memory) leaves the question to
// DefWindowProc, whose standard object still tells the window's name, place and state.
class AccessibleAnswer {
 public:
  using Make = std::function<StandardAccessible*(HWND hwnd, IAccessible* standard)>;

  explicit AccessibleAnswer(Make make) : make_(std::move(make)) {}
  ~AccessibleAnswer();
  AccessibleAnswer(const AccessibleAnswer&) = delete;
  AccessibleAnswer& operator=(const AccessibleAnswer&) = delete;

  // The answer to WM_GETOBJECT(wp, lp) sent to hwnd, or nothing when it is not ours to give.
  std::optional<LRESULT> Answer(HWND hwnd, WPARAM wp, LPARAM lp);

 private:
  Make make_;
  ComRef<StandardAccessible> object_;
  bool comStarted_ = false;
};
