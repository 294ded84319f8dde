#pragma once

#include <cairo.h>

#include "rules/placement.h"

// A control as the form's surface sees it: a rectangle of the client area it paints and, for the
// controls that take input, where the pointer and the keys go. Coordinates are logical pixels of
// the client area.
class PaintedControl {
 public:
  enum class Key { kSpace, kEnter, kEscape, kOther };

  virtual Rect Bounds() const = 0;
  virtual bool Visible() const { return true; }
  // Paints the control; cairo is clipped to what needs painting, and scaled to the buffer.
  virtual void Paint(cairo_t* cr, bool focused) = 0;

  // Whether the control takes the keyboard focus (the form gives it to the first that does).
  virtual bool Focusable() const { return false; }
  // The primary button went down on the control at (x, y); the control has the pointer until it
  // goes up.
  virtual void PointerPressed(int /*x*/, int /*y*/) {}
  // Where the pointer is while the control has it, and whether that is inside the control.
  virtual void PointerMoved(int /*x*/, int /*y*/, bool /*inside*/) {}
  virtual void PointerReleased(bool /*inside*/) {}
  // A key for the focused control; plain is true when no Shift, Ctrl or Alt is held.
  virtual void KeyPressed(Key /*key*/, bool /*plain*/) {}
  virtual void KeyReleased(Key /*key*/) {}
  // The control or its window lost the keyboard focus.
  virtual void FocusLost() {}

 protected:
  ~PaintedControl() = default;
};
