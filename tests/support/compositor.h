#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "process.h"
#include "x_properties.h"

namespace support {

// A Wayland compositor the way a user's session runs one, headless, with the Xwayland it starts
// for X programs: the programs under test reach it as an ordinary X display. Or, for native
// Wayland clients, with no Xwayland at all.
struct CompositorOptions {
  std::string name = "weston";  // one of KnownCompositors()
  int width = 1280;
  int height = 1024;
  // The output's scale, where the compositor takes one (sway): it shows every X window that much
  // larger, and gives X a screen that much smaller.
  int scale = 1;
  // Where the compositor takes a fractional scale (kwin_wayland), one such as 1.5 instead; 0
  // leaves the whole one above.
  double fractionalScale = 0;
  // false: no X server at all; clients reach the compositor as Wayland clients only.
  bool xwayland = true;
  // More lines of the compositor's configuration (sway's), as a user's own would have.
  std::vector<std::string> config;
};

const std::vector<std::string>& KnownCompositors();

// Started in a private HOME and runtime directory, and ready when the constructor returns: its
// Xwayland takes connections and its X window manager has managed a probe window. The compositor,
// its Xwayland and whatever else it started end with the object, as one process group, before the
// destructor returns.
class Compositor {
 public:
  explicit Compositor(const CompositorOptions& options);
  ~Compositor();
  Compositor(const Compositor&) = delete;
  Compositor& operator=(const Compositor&) = delete;

  const CompositorOptions& Options() const { return options_; }
  // The X display its Xwayland listens on (":N"), as the compositor said.
  const std::string& Display() const { return display_; }
  // What an X program needs besides DISPLAY to be let in.
  const std::map<std::string, std::string>& ClientEnvironment() const { return clientEnv_; }
  // Without Xwayland: what a Wayland client's environment is in this session (its runtime
  // directory and socket, sway's IPC socket, mutter's session bus), and no X display, nor any
  // choice of its own made for the program.
  std::map<std::string, std::optional<std::string>> WaylandEnvironment() const;
  Process& process() { return *process_; }
  // How the compositor is doing, for failure messages.
  std::string State();

 private:
  void StartWeston();
  void StartSway();
  void StartMutter();
  void StartKwin();
  void LetInLikeMutter();
  void AwaitDisplay();
  void AwaitWaylandSocket();
  void AwaitSwayOutput();
  void AwaitGlobals();
  static Launch AsNobody(Launch launch);
  // mutter's session bus, once it has written it down.
  std::optional<std::string> SessionBus() const;
  // The runtime directory, the home and the configuration become the user's the compositor runs
  // as, which an unprivileged compositor needs.
  void HandToNobody(const std::vector<std::filesystem::path>& paths);

  CompositorOptions options_;
  std::filesystem::path home_;
  std::string display_;
  std::string waylandDisplay_;  // the socket's name in the runtime directory
  std::string swaySocket_;      // sway's IPC socket
  std::map<std::string, std::string> clientEnv_;
  std::unique_ptr<Process> process_;
  XConnection x_ = nullptr;
};

}  // namespace support
