#pragma once

#include <memory>
#include <string>

#include "process.h"

namespace e2e {

// A private desktop for one test: an Xvfb (at 96 pixels per inch unless told otherwise) on a
// display number it picks itself, and openbox managing it. Both end with the object, and with the
// test process.
class Desktop {
 public:
  Desktop(int width, int height, int pixelsPerInch = 96);
  ~Desktop();
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  const std::string& Display() const { return display_; }  // ":N"
  int Width() const { return width_; }
  int Height() const { return height_; }
  // How the server and the window manager are doing, for failure messages.
  std::string Health();

 private:
  int width_;
  int height_;
  std::string display_;
  std::unique_ptr<Process> xvfb_;
  std::unique_ptr<Process> openbox_;
};

}  // namespace e2e
