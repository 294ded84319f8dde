// Runs one command on a private desktop, for scripts that need a screen (the install check, the
// demo recording, the benchmarks):
//
//   on_desktop [--screen WxH] [--dpi N] [--wm NAME|none] [--] COMMAND [ARGS...]
//
// The X server is ready, and the window manager (none unless asked for) has managed a probe
// window, before the command starts. DISPLAY names the server and XVFB_PID its process (for
// measuring what drawing costs the server). Exits with the command's status; the desktop goes
// with it.

#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

#include "desktop.h"

namespace {

int Usage(const char* self) {
  std::fprintf(
      stderr, "usage: %s [--screen WxH] [--dpi N] [--wm NAME|none] [--] COMMAND [ARGS...]\n", self);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  support::ScreenOptions screen;
  std::optional<std::string> windowManager;
  int i = 1;
  for (; i < argc && std::strncmp(argv[i], "--", 2) == 0; ++i) {
    const std::string option = argv[i];
    if (option == "--") {
      ++i;
      break;
    }
    if (i + 1 >= argc) return Usage(argv[0]);
    const std::string value = argv[++i];
    if (option == "--screen" &&
        std::sscanf(value.c_str(), "%dx%d", &screen.width, &screen.height) == 2) {
      continue;
    }
    if (option == "--dpi" && std::sscanf(value.c_str(), "%d", &screen.pixelsPerInch) == 1) continue;
    if (option == "--wm") {
      windowManager = value == "none" ? std::nullopt : std::optional(value);
      continue;
    }
    return Usage(argv[0]);
  }
  if (i >= argc) return Usage(argv[0]);

  try {
    support::Desktop desktop(screen, windowManager);
    setenv("DISPLAY", desktop.Display().c_str(), 1);
    setenv("XVFB_PID", std::to_string(desktop.server().process().Pid()).c_str(), 1);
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
    // Only a signal that interrupts the wait is worth another; any other failure (no such child,
    // as when SIGCHLD was inherited ignored) would fail the same way forever.
    while (waitpid(child, &status, 0) < 0) {
      if (errno != EINTR) throw std::runtime_error(std::string("waitpid: ") + std::strerror(errno));
    }
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "on_desktop: %s\n", e.what());
    return 1;
  }
}
