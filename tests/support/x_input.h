#pragma once

#include <string>
#include <vector>

#include "geometry.h"
#include "x_properties.h"

namespace support {

// Real input, as from the keyboard and the mouse, through the X server's test extension (XTest):
// the server takes it as a device's, so it passes the window manager's grabs and the focus as a
// user's would. Each call has reached the server when it returns, so what a test asks afterwards
// comes after it.

// Throws std::runtime_error when the server lacks the extension: no test could give input.
void RequireXTest(XConnection x);

// An X keysym by its name in <X11/keysymdef.h> without the XK_ ("space", "Return", "F4"); throws
// std::invalid_argument for a name that is none.
unsigned long KeysymNamed(const std::string& name);

// A key goes down, or up; throws std::invalid_argument when the keyboard has no key for it.
void SendKey(XConnection x, unsigned long keysym, bool down);

// A key goes down and up with the modifiers (Shift_L, Control_L, Alt_L) held around it.
void TapKey(XConnection x, unsigned long keysym, const std::vector<unsigned long>& modifiers = {});

// The pointer to a point on the root window.
void MovePointer(XConnection x, Point onRoot);

// The first button goes down, or up, wherever the pointer is.
void SendButton(XConnection x, bool down);

// The pointer to the point, and the first button down and up there.
void ClickAt(XConnection x, Point onRoot);

}  // namespace support
