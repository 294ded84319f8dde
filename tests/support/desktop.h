#pragma once

#include <memory>
#include <optional>
#include <string>

#include "window_manager.h"
#include "x_server.h"

namespace support {

// A private desktop: an X server and, unless told otherwise, a window manager that has proved it
// manages new windows. Both end with the object, and with the process that made it.
class Desktop {
 public:
  explicit Desktop(const ScreenOptions& screen = {},
                   const std::optional<std::string>& windowManager = "openbox");
  ~Desktop();
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  const std::string& Display() const { return server_->Display(); }  // ":N"
  int Width() const { return server_->Options().width; }
  int Height() const { return server_->Options().height; }
  XServer& server() { return *server_; }
  WindowManager* windowManager() { return windowManager_.get(); }
  // Stops the window manager, if one runs, and starts the named one, if any, as a session does
  // that changes its manager: windows it managed go back to the root, and the new one takes them.
  void ReplaceWindowManager(const std::optional<std::string>& name);
  // How the server and the window manager are doing, for failure messages.
  std::string Health();

 private:
  std::unique_ptr<XServer> server_;
  std::unique_ptr<WindowManager> windowManager_;  // declared last: it goes before its server
};

}  // namespace support
