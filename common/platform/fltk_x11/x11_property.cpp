/*
 * Reads a property once, in the constructor; Longs and Text then give views into Xlib's buffer,
 * valid while the object lives.
 */
#include "platform/fltk_x11/x11_property.h"

#include <X11/Xutil.h>

WindowProperty::WindowProperty(Display* display, Window window, Atom property, Atom type,
                               long maxItems) {
  Atom actualType = None;
  unsigned long remaining = 0;
  // maxItems counts 32-bit units, so 1 allows up to four bytes of text.
  const int status = XGetWindowProperty(display, window, property, 0, maxItems, False, type,
                                        &actualType, &format_, &count_, &remaining, &data_);
  if (status != Success || actualType != type) {
    // Both accessors test the format, so zero empties them; data_ is still freed.
    format_ = 0;
    count_ = 0;
  }
}

WindowProperty::~WindowProperty() {
  if (data_ != nullptr) XFree(data_);
}

std::span<const long> WindowProperty::Longs() const {
  if (format_ != 32 || data_ == nullptr) return {};
  return {reinterpret_cast<const long*>(data_), count_};
}

std::string_view WindowProperty::Text() const {
  if (format_ != 8 || data_ == nullptr) return {};
  return {reinterpret_cast<const char*>(data_), count_};
}
