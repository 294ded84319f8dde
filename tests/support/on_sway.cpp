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

#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>

#include "compositor.h"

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
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("cannot fork");
    if (child == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      if (getppid() != parent) _exit(1);
      execvp(argv[i], argv + i);
      std::perror(argv[i]);
      _exit(127);
    }
    int status = 0;
    // Only a signal that interrupts the wait is worth another; any other failure would fail the
    // same way forever.
    while (waitpid(child, &status, 0) < 0) {
      if (errno != EINTR) throw std::runtime_error(std::string("waitpid: ") + std::strerror(errno));
    }
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "on_sway: %s\n", e.what());
    return 1;
  }
}
