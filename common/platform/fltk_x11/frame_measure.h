#pragma once

#include <optional>

#include "platform/fltk_x11/drawing_watch.h"
#include "rules/drawn_frame.h"
#include "rules/placement.h"

class Fl_Window;

// Where a window and the frame around it stand, measured from the X server's windows: for window
// managers that do not say (see ewmh.h). All need the window shown.

// The frame as it stands around the window: the window's ancestor that is a child of the root,
// border included; where that window has an alpha channel, its opaque part, as last read into
// `memo` (see DrawnFrameMemo). nullopt while the window has not been reparented, or while the
// frame being built around it is not yet one or not yet drawn. The frame's later changes and its
// drawing, which `drawing` watches, count as the window's own.
std::optional<FrameExtents> MeasureFrame(Fl_Window& window, DrawnFrameMemo& memo,
                                         DrawingWatch& drawing);

// The window that stands for this one on the root: the frame a manager put it in, or the window
// itself; 0 while a window on the way up is gone.
unsigned long TopLevelWindowOf(Fl_Window& window);

// Where the window's client area stands on the root now.
std::optional<Rect> StandsAt(Fl_Window& window);
