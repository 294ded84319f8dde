#pragma once

#include <memory>
#include <string>
#include <vector>

#include "process.h"

namespace support {

struct ScreenOptions {
  int width = 1024;
  int height = 768;
  int pixelsPerInch = 96;  // forms keep their designed layout at 96
  // A plain white root, so that nothing on screen looks like drawing before a program has drawn.
  bool whiteRoot = true;
  std::vector<std::string> extraArgs;  // more of Xvfb's own options
};

// A private X server: Xvfb on a display number it picks itself, so that runs never collide. It is
// ready when the constructor returns (Xvfb has said it accepts connections), and it goes with the
// object, or with the process that started it, even when that crashes.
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
};

}  // namespace support
