#pragma once

#include <optional>

#include "rules/placement.h"

class Fl_Window;

// What the window manager says of the window and of itself, in the properties the desktop's
// conventions (EWMH) name. All need the window shown.

// The frame the window manager says it put around the window (_NET_FRAME_EXTENTS), if it has
// published one that can be a frame on this screen.
std::optional<FrameExtents> ReadFrameExtents(Fl_Window& window);

// Whether the window manager that runs now lists the hint among those it supports
// (_NET_SUPPORTED). A manager that has gone leaves its list behind; it counts for nothing.
bool ManagerSupports(const char* hint);

// Whether the window manager that runs now publishes its frames' extents (_NET_FRAME_EXTENTS among
// the hints it lists as supported). Without, the frame can only be measured.
bool ManagerPublishesFrameExtents();

// Whether the user has had the window manager maximise the window, make it full-screen or shade
// it: then its place is the manager's to keep.
bool InStateOfItsOwn(Fl_Window& window);
