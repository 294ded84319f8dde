#pragma once

#include <chrono>
#include <optional>

#include "rules/placement.h"

// What a window manager that answers _NET_REQUEST_FRAME_EXTENTS will put around a window, asked
// before the window is mapped, so that the window is mapped where it belongs and never moves
// after.

// The window the manager is asked about: what of its hints decides the frame.
struct FrameQuestion {
  int w = 0, h = 0;
  bool fixedSize = false;   // the user may not resize it
  bool toolWindow = false;  // offers the close box and the system menu only
};

// The frame the manager that runs now says it will put around such a window, or nullopt when it
// does not say so within `bound`, says something no frame can be, or answers no such requests.
// FLTK creates and maps a window in one step, so the question is asked for an unmapped window of
// our own that carries the same hints, and the answer is awaited in FLTK's loop.
std::optional<FrameExtents> AskFrameBeforeMap(const FrameQuestion& question,
                                              std::chrono::milliseconds bound);
