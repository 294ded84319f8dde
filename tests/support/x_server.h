#pragma once

#include <memory>
#include <string>
#include <vector>

#include "geometry.h"
#include "process.h"

namespace support {

struct ScreenOptions {
  int width = 1024;
  int height = 768;
  int pixelsPerInch = 96;  // forms keep their designed layout at 96
  // A plain white root, so that nothing on screen looks like drawing before a program has drawn.
  bool whiteRoot = true;
  std::vector<std::string> extraArgs;  // more of Xvfb's own options
  // Two or more monitors make one desktop under Xinerama. Xvfb's own +xinerama puts every screen at
  // the origin and its RandR takes no monitors, so the server is then Xorg with its dummy driver,
  // one screen per monitor where the monitor says.
  std::vector<Rect> monitors;
};

// A private X server: Xvfb (or Xorg, for several monitors) on a display number it picks itself, so
// that runs never collide. It is ready when the constructor returns (the server has said it accepts
// connections), and it goes with the object, or with the process that started it, even when that
// crashes.
class XServer {
 public:
  explicit XServer(const ScreenOptions& options = {});
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  const std::string& Display() const { return display_; }  // ":N"
  const ScreenOptions& Options() const { return options_; }
  Process& process() { return *xvfb_; }

 private:
  ScreenOptions options_;
  std::string display_;
  std::unique_ptr<Process> xvfb_;
  std::string scratch_;  // the Xorg configuration and log, when there is one
};

}  // namespace support
