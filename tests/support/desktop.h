#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "compositor.h"
#include "window_manager.h"
#include "x_server.h"

namespace support {

// A private desktop: an X server and, unless told otherwise, a window manager that has proved it
// manages new windows; or a Wayland compositor with its Xwayland. All of it ends with the object,
// and with the process that made it.
class Desktop {
 public:
  explicit Desktop(const ScreenOptions& screen = {},
                   const std::optional<std::string>& windowManager = "openbox");
  explicit Desktop(const CompositorOptions& compositor);
  ~Desktop();
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  const std::string& Display() const;  // ":N"
  // The X screen's size: under a scaling compositor, smaller than its output by the scale.
  int Width() const;
  int Height() const;
  XServer& server() { return *server_; }
  Compositor* compositor() { return compositor_.get(); }
  // What a program needs besides DISPLAY to reach the desktop.
  std::map<std::string, std::string> ClientEnvironment() const;
  WindowManager* windowManager() { return windowManager_.get(); }
  // Stops the window manager, if one runs, and starts the named one, if any, as a session does
  // that changes its manager: windows it managed go back to the root, and the new one takes them.
  void ReplaceWindowManager(const std::optional<std::string>& name);
  // How the server and the window manager are doing, for failure messages.
  std::string Health();

 private:
  std::unique_ptr<Compositor> compositor_;
  std::unique_ptr<XServer> server_;
  std::unique_ptr<WindowManager> windowManager_;  // declared last: it goes before its server
};

}  // namespace support
