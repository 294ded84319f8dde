#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>

#include "rules/placement.h"

struct XImageDeleter {
  void operator()(XImage* image) const { XDestroyImage(image); }
};
using UniqueXImage = std::unique_ptr<XImage, XImageDeleter>;

// The pixels of a part of a window of `depth` bits, as the server holds them. A part outside the
// window, or a window gone meanwhile, reads as zeros: an alpha channel there says nothing is drawn.
// nullptr only when the server refuses the read itself.
UniqueXImage ReadWindowPixels(Display* display, Window window, int depth, const Rect& part);
