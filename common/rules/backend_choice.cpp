/*
 * Turns the environment into a plan without connecting to anything: a forced name settles it
 * alone, otherwise an X display outranks every sign of Wayland.
 */
#include "rules/backend_choice.h"

BackendPlan PlanBackend(const BackendEnvironment& environment) {
  // An empty variable is one that is not set, as the shells' "VAR= program" leaves it.
  if (environment.forced && !environment.forced->empty()) {
    const std::string& forced = *environment.forced;
    if (forced == "x11") return {.first = BackendKind::kX11};
    if (forced == "wayland") return {.first = BackendKind::kWayland};
    return {.refusal = "QUORVEL_BACKEND is \"" + forced +
                       "\", which names no backend; it can be "
                       "\"x11\" or \"wayland\", or left unset to follow the session"};
  }
  const bool namedDisplay = environment.waylandDisplay && !environment.waylandDisplay->empty();
  const bool offersX = environment.xDisplay && !environment.xDisplay->empty();
  // With both DISPLAY and WAYLAND_DISPLAY set this is skipped and X11 is chosen; with DISPLAY
  // empty, Wayland goes first and X11 second.
  if (!offersX &&
      (namedDisplay || environment.waylandSocketHandedOver || environment.defaultSocketExists)) {
    return {.first = BackendKind::kWayland, .fallBackToX11 = true};
  }
  return {.first = BackendKind::kX11};
}
