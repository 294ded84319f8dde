// Runs one command on a private headless sway that runs no X server, for scripts that need a
// native Wayland session (the benchmarks):
//
//   on_sway [--scale N] [--] COMMAND [ARGS...]
//
// sway has set its output up and answers on its IPC socket before the command starts. The command
// gets its WAYLAND_DISPLAY, XDG_RUNTIME_DIR and SWAYSOCK, and no DISPLAY. Every window floats, as
// on a floating desktop, so that a sizeable form keeps its own size rather than a tile's. sway runs
// as the unprivileged user, as in the native test tier, which takes root to hand it its
// directories. Exits with the command's status; sway goes with it.

#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "compositor.h"
#include "run_command.h"

int main(int argc, char** argv) {
  support::CompositorOptions options{
      .name = "sway", .xwayland = false, .config = {"for_window [app_id=\".*\"] floating enable"}};
  int i = 1;
  for (; i < argc && std::strncmp(argv[i], "--", 2) == 0; ++i) {
    if (std::strcmp(argv[i], "--") == 0) {
      ++i;
      break;
    }
    if (std::strcmp(argv[i], "--scale") == 0 && i + 1 < argc &&
        std::sscanf(argv[i + 1], "%d", &options.scale) == 1) {
      ++i;
      continue;
    }
    i = argc;
  }
  if (i >= argc) {
    std::fprintf(stderr, "usage: %s [--scale N] [--] COMMAND [ARGS...]\n", argv[0]);
    return 2;
  }

  try {
    support::Compositor sway(options);
    for (const auto& [name, value] : sway.WaylandEnvironment()) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
    return support::RunToEnd(argv + i);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "on_sway: %s\n", e.what());
    return 1;
  }
}
