#pragma once

#include <windows.h>

// A control without a window of its own: its form paints it, over the form's background, inside
// the rectangle the form keeps for it.
class GraphicControl {
 public:
  virtual ~GraphicControl() = default;
  // bounds is where the control lies in the form's client area now, scrolling included.
  virtual void Paint(HDC dc, const RECT& bounds) const = 0;
};

// A child window of ours: the form hands it the notifications its parent receives for it.
class ChildControl {
 public:
  virtual ~ChildControl() = default;
  virtual void Command(WORD notification) = 0;
};
