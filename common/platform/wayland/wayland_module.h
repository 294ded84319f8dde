#pragma once

#include <string>

#include "components/backend.h"

// The native Wayland backend is a module of its own (platform/linux/program_module.h), loaded
// only when the session is Wayland: an X11 start maps none of libwayland, cairo, pango or GLib.
inline constexpr const char* kWaylandModule = "wayland";

// The module's one entry point: the backend on the session's compositor, connected already; or
// nullptr, and why in *failure, when no compositor answers or one lacks what windows need.
extern "C" Backend* QuorvelConnectWayland(std::string* failure);
using ConnectWaylandFunction = decltype(&QuorvelConnectWayland);
