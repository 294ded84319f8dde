#pragma once

#include <sys/types.h>

#include <string>

// A private X server for one test or benchmark process: Xvfb on a display number it picks itself
// (so runs never collide with each other), 96 pixels per inch so forms keep their designed
// layout, and a plain white root so that nothing on screen looks like drawing before a program has
// drawn. Xvfb dies with its parent, even when that crashes.
class XvfbServer {
 public:
  XvfbServer();
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  const std::string& Display() const { return display_; }
  pid_t Pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};
