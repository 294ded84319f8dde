#pragma once

#include <optional>
#include <string>
#include <vector>

#include "geometry.h"

struct _XDisplay;

namespace support {

// Windows and properties as any X client sees them. The header leaves Xlib's own out: its macros
// (None, Status, Bool...) clash with ordinary names in test files.
using WindowId = unsigned long;
using XConnection = _XDisplay*;

// A text property as its raw bytes (WM_NAME, _NET_WM_NAME, WM_CLASS ...); a list of strings keeps
// its '\0' separators.
std::optional<std::string> TextProperty(XConnection x, WindowId window, const char* name);
// A property of 32-bit (or 16-bit) items, such as _NET_CLIENT_LIST or _NET_FRAME_EXTENTS.
std::vector<long> NumberProperty(XConnection x, WindowId window, const char* name);
// A property of atoms, as their names (_NET_WM_STATE, _NET_SUPPORTED ...).
std::vector<std::string> AtomProperty(XConnection x, WindowId window, const char* name);

WindowId RootOf(XConnection x);
// ICCCM WM_STATE: 1 normal, 3 iconic; nullopt while the window is withdrawn (not managed).
std::optional<long> WmState(XConnection x, WindowId window);
// The windows the window manager lists as managed (_NET_CLIENT_LIST), oldest first.
std::vector<WindowId> ClientList(XConnection x);
// Whether the running window manager says it supports the hint (_NET_SUPPORTED on the root, with a
// live _NET_SUPPORTING_WM_CHECK: a manager that went away leaves both behind).
bool Supports(XConnection x, const char* hint);
// The windows the manager manages: its _NET_CLIENT_LIST when it keeps one, otherwise every window
// it has given WM_STATE (normal or iconic), which ICCCM asks of every manager, in tree order.
std::vector<WindowId> ManagedWindows(XConnection x);
// The window manager's own window, once it has said it runs (_NET_SUPPORTING_WM_CHECK, pointing
// at itself); 0 before.
WindowId SupportingWmCheck(XConnection x);

// Every window in the tree below the root, parents before children.
std::vector<WindowId> AllWindows(XConnection x);
// The window's position on the root and its size, and whether it is viewable.
struct Placement {
  Rect onRoot;
  bool viewable = false;
  bool mapped = false;
  WindowId parent = 0;
};
std::optional<Placement> PlacementOf(XConnection x, WindowId window);
// The frame the manager put around the window, as it stands on the root: the window's ancestor
// that is a child of the root, border included. nullopt while the window is not reparented.
std::optional<Rect> FrameWindowRect(XConnection x, WindowId window);

}  // namespace support
