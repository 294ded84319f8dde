#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "process.h"
#include "session_recipes.h"
#include "x_properties.h"

namespace support {

// A window manager on a private X server, started the way a desktop session starts it (see
// session_recipes.h), with a private HOME and XDG directories that go with it, and ready
// when the constructor returns: it has managed a window of its own that was mapped after it
// started (a probe), and let it go again. Publishing _NET_SUPPORTING_WM_CHECK or _NET_WORKAREA
// proves less: openbox has been seen with both in place while it still dropped map requests, and
// the window that asked stayed unmapped for good. A manager known to answer
// _NET_REQUEST_FRAME_EXTENTS (see SessionRecipe) is ready only once it has also answered that
// request for a window of the test's.
class WindowManager {
 public:
  WindowManager(const std::string& display, const std::string& name = "openbox");
  ~WindowManager();
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

  const std::string& Name() const { return name_; }
  Process& process() { return *process_; }
  // The manager's state as a line for failure messages: alive or not, what it has published, the
  // windows it manages, and what it has written to stderr.
  std::string State();

 private:
  void AwaitFrameAnswer();
  void AwaitSelections(const std::vector<std::string>& selections);

  std::string name_;
  std::filesystem::path home_;
  XConnection x_ = nullptr;
  std::unique_ptr<Process> process_;
};

// Waits until the manager, running as `manager`, manages a window mapped after it started, and
// lets it go again; throws, saying what it saw (with `state`), when it never does.
void AwaitManagedProbe(XConnection x, Process& manager, const std::string& name,
                       const std::function<std::string()>& state);

// The windows the manager manages (see ManagedWindows), each with its WM_NAME, for failure
// messages.
std::string DescribeClientList(XConnection x);

}  // namespace support
