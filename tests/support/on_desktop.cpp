// Runs one command on a private desktop, for scripts that need a screen (the install check, the
// demo recording, the benchmarks):
//
//   on_desktop [--screen WxH] [--dpi N] [--wm NAME|none] [--] COMMAND [ARGS...]
//
// The X server is ready, and the window manager (none unless asked for) has managed a probe
// window, before the command starts. DISPLAY names the server and XVFB_PID its process (for
// measuring what drawing costs the server). Exits with the command's status; the desktop goes
// with it.

#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <string>

#include "desktop.h"
#include "run_command.h"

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
    return support::RunToEnd(argv + i);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "on_desktop: %s\n", e.what());
    return 1;
  }
}
