#pragma once

#include <optional>
#include <string>

// Which of the Linux backends a program starts on, from its environment, as GTK's GDK_BACKEND and
// SDL's SDL_VIDEODRIVER decide: a session that is Wayland and offers no X server gets the native
// Wayland backend, any other X11; the user can force either one. The native backend does not yet
// draw a frame of its own where the compositor draws none (GNOME's), nor the message boxes, the
// scroll bars or the screen readers' tree: where the session also offers X (Xwayland), the X11
// backend still serves its users better.

enum class BackendKind { kX11, kWayland };

struct BackendEnvironment {
  std::optional<std::string> forced;          // QUORVEL_BACKEND
  std::optional<std::string> waylandDisplay;  // WAYLAND_DISPLAY
  bool waylandSocketHandedOver = false;       // WAYLAND_SOCKET: a parent passed a connection
  bool defaultSocketExists = false;           // wayland-0 in XDG_RUNTIME_DIR
  std::optional<std::string> xDisplay;        // DISPLAY
};

struct BackendPlan {
  BackendKind first = BackendKind::kX11;
  // Whether X11 is tried when the first cannot connect: a Wayland session chosen by its
  // environment may be one that no longer answers, and the X display the same session may also
  // name still serves. A forced backend is that one or none.
  bool fallBackToX11 = false;
  // Not empty when the forced value names no backend: what to tell the user; nothing is tried.
  std::string refusal;
};

BackendPlan PlanBackend(const BackendEnvironment& environment);
