#pragma once

#include "platform/fltk_x11/drawing_watch.h"

class Fl_Window;

// What the X events this program reads say of its window and the frame around it.

// Has the X server tell this program when the window's properties change: the manager publishes
// the frame's extents in one (see FrameNews::kExtents).
void WatchProperties(Fl_Window& window);

// What an X event says of the window's frame.
enum class FrameNews {
  kNone,
  // The window manager published the frame's extents.
  kExtents,
  // A window manager took the window over, or let it go.
  kReparented,
  // The window or its measured frame was mapped, moved or resized: a frame may have been built
  // around the window, and it may stand somewhere new.
  kGeometry,
};
FrameNews FrameNewsIn(Fl_Window& window, const void* xevent, DrawingWatch& drawing);

// Whether the X event says another client destroyed the window while it was shown.
bool IsDestroyedBehindOurBack(Fl_Window& window, const void* xevent);
