#pragma once

#include <optional>

#include "platform/fltk_x11/drawing_watch.h"
#include "rules/drawn_frame.h"
#include "rules/placement.h"

class Fl_Window;

// The few things FLTK 1.3 does not say about a top-level window on X11. All need the window shown.

// The frame the window manager says it put around the window (_NET_FRAME_EXTENTS), if it has
// published one that can be a frame on this screen.
std::optional<FrameExtents> ReadFrameExtents(Fl_Window& window);

// Whether the window manager that runs now publishes its frames' extents (_NET_FRAME_EXTENTS among
// the hints it lists as supported). Without, the frame can only be measured.
bool ManagerPublishesFrameExtents();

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

// Whether the user has had the window manager maximise the window, make it full-screen or shade
// it: then its place is the manager's to keep.
bool InStateOfItsOwn(Fl_Window& window);

// The pixels per inch the desktop user has chosen: the desktop's Xft.dpi resource on the root
// window where it sets a plausible one, the X screen's own figure where that is plausible, 96
// otherwise.
int DesktopPixelsPerInch();

// The size of the whole desktop, all monitors together.
void DesktopSize(int& w, int& h);

// A fixed tool window: the title bar offers the close box and the system menu only.
void HintToolWindow(Fl_Window& window);

// Has the X server tell this program when the window's properties change.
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
