#pragma once

#include <optional>

#include "rules/placement.h"

class Fl_Window;

// The few things FLTK 1.3 does not say about a top-level window on X11. All need the window shown.

// The frame the window manager put around the window (_NET_FRAME_EXTENTS); zero without one.
FrameExtents ReadFrameExtents(Fl_Window& window);

// Whether the window manager publishes its frames' extents (_NET_FRAME_EXTENTS among the hints it
// lists as supported). Without, the frame can only be measured.
bool ManagerPublishesFrameExtents();

// The frame as it stands around the window: the window's ancestor that is a child of the root,
// border included. nullopt while the window has not been reparented.
std::optional<FrameExtents> MeasureFrame(Fl_Window& window);

// The pixels per inch the desktop user has chosen: the desktop's Xft.dpi resource on the root
// window where it sets one, the screen's own figure otherwise.
int DesktopPixelsPerInch();

// The size of the whole desktop, all monitors together.
void DesktopSize(int& w, int& h);

// A fixed tool window: the title bar offers the close box and the system menu only.
void HintToolWindow(Fl_Window& window);

// Has the X server tell this program when the window's properties change.
void WatchProperties(Fl_Window& window);

// Whether the X event is the window manager publishing the window's frame.
bool IsFrameExtentsChange(Fl_Window& window, const void* xevent);

// Whether the X event is the window being mapped.
bool IsMapping(Fl_Window& window, const void* xevent);
