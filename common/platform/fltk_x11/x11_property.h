#pragma once

#include <X11/Xlib.h>

#include <span>
#include <string_view>

// One property of a window as the X server holds it now; Xlib's copy is freed with the reader.
// A property that is missing, of another type or another format reads as empty.
class WindowProperty {
 public:
  WindowProperty(Display* display, Window window, Atom property, Atom type, long maxItems);
  ~WindowProperty();
  WindowProperty(const WindowProperty&) = delete;
  WindowProperty& operator=(const WindowProperty&) = delete;

  // 32-bit items, which Xlib hands back as longs (atoms and cardinals alike).
  std::span<const long> Longs() const;
  // 8-bit items.
  std::string_view Text() const;

 private:
  unsigned char* data_ = nullptr;
  int format_ = 0;
  unsigned long count_ = 0;
};
