// Waits for a program's window on the desktop in DISPLAY and prints its id, for scripts:
//
//   wait_window [--pid P] [--unmanaged] [--active] [--pixel X,Y=RRGGBB]... CAPTION
//
// The window is the one called CAPTION (of process P, if given) that the window manager manages,
// or, with --unmanaged on a desktop without one, that is viewable. --active also waits until the
// manager has made it the active window, and each --pixel until that pixel of its client area
// shows the colour: together they prove that the window has drawn itself, focus included. When
// the wait gives up, it says what the screen held instead, and exits with 1.

#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "pixels.h"
#include "wait.h"
#include "window_census.h"
#include "window_manager.h"

namespace {

struct PixelWanted {
  support::Point at;
  support::Rgb colour;
};

struct Options {
  std::optional<int> pid;
  bool unmanaged = false;
  bool active = false;
  std::vector<PixelWanted> pixels;
  std::string caption;
};

int ErrorsIgnored(Display*, XErrorEvent*) {
  return 0;
}

std::optional<Options> Parse(int argc, char** argv) {
  Options o;
  int i = 1;
  for (; i < argc - 1; ++i) {
    const std::string option = argv[i];
    if (option == "--unmanaged") {
      o.unmanaged = true;
    } else if (option == "--active") {
      o.active = true;
    } else if (option == "--pid" && i + 2 < argc) {
      o.pid = std::atoi(argv[++i]);
    } else if (option == "--pixel" && i + 2 < argc) {
      PixelWanted p;
      unsigned rgb = 0;
      if (std::sscanf(argv[++i], "%d,%d=%6x", &p.at.x, &p.at.y, &rgb) != 3) return std::nullopt;
      p.colour = {static_cast<int>(rgb >> 16), static_cast<int>((rgb >> 8) & 0xFF),
                  static_cast<int>(rgb & 0xFF)};
      o.pixels.push_back(p);
    } else {
      return std::nullopt;
    }
  }
  if (i != argc - 1) return std::nullopt;
  o.caption = argv[i];
  return o;
}

bool Ours(Display* x, support::WindowId w, const Options& o) {
  if (support::TextProperty(x, w, "WM_NAME") != o.caption) return false;
  if (!o.pid) return true;
  const auto pids = support::NumberProperty(x, w, "_NET_WM_PID");
  return pids.size() == 1 && pids[0] == *o.pid;
}

support::WindowId Find(Display* x, const Options& o) {
  if (o.unmanaged) {
    for (support::WindowId w : support::AllWindows(x)) {
      const auto p = support::PlacementOf(x, w);
      if (p && p->parent == support::RootOf(x) && p->viewable && Ours(x, w, o)) return w;
    }
    return 0;
  }
  for (support::WindowId w : support::ClientList(x)) {
    if (Ours(x, w, o)) return w;
  }
  return 0;
}

bool Ready(Display* x, support::WindowId w, const Options& o, std::string& missing) {
  if (o.active) {
    const auto active = support::NumberProperty(x, support::RootOf(x), "_NET_ACTIVE_WINDOW");
    if (active.size() != 1 || static_cast<support::WindowId>(active[0]) != w) {
      missing = "it never became the active window";
      return false;
    }
  }
  const auto placement = support::PlacementOf(x, w);
  if (!placement) {
    missing = "it went away";
    return false;
  }
  for (const PixelWanted& p : o.pixels) {
    const support::Rect at{placement->onRoot.x + p.at.x, placement->onRoot.y + p.at.y, 1, 1};
    const support::Rgb seen = support::Grab(x, at).At(0, 0);
    if (seen != p.colour) {
      std::ostringstream what;
      what << "its pixel " << p.at << " stayed " << seen << ", not " << p.colour;
      missing = what.str();
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = Parse(argc, argv);
  if (!options) {
    std::fprintf(stderr,
                 "usage: %s [--pid P] [--unmanaged] [--active] [--pixel X,Y=RRGGBB]... CAPTION\n",
                 argv[0]);
    return 2;
  }
  XSetErrorHandler(&ErrorsIgnored);
  Display* x = XOpenDisplay(nullptr);
  if (x == nullptr) {
    std::fprintf(stderr, "wait_window: cannot open the display\n");
    return 1;
  }
  support::WindowId window = 0;
  std::string missing;
  const bool found = support::WaitUntil([&] {
    window = Find(x, *options);
    return window != 0 && Ready(x, window, *options, missing);
  });
  if (!found) {
    std::cerr << "wait_window: no window \"" << options->caption << "\" "
              << (window == 0 ? "appeared" : "was ready: " + missing);
    if (options->pid)
      std::cerr << "; " << support::ExplainMissingWindow(x, *options->pid, options->caption);
    std::cerr << "\n  managed windows: " << support::DescribeClientList(x) << "\n";
    XCloseDisplay(x);
    return 1;
  }
  std::printf("0x%lx\n", window);
  XCloseDisplay(x);
  return 0;
}
