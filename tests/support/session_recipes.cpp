#include "session_recipes.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace support {

namespace {

std::string FileText(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// i3 with no configuration of the user's own starts its configuration wizard and a bar that needs
// i3status; a user's configuration has neither. The bindings are i3's defaults for what a user
// does to a window here.
constexpr const char* kI3Config = R"(# i3 config file (v4)
font pango:monospace 8
floating_modifier Mod1
bindsym Mod1+Shift+q kill
bindsym Mod1+f fullscreen toggle
bindsym Mod1+Shift+space floating toggle
)";

}  // namespace

const std::vector<std::string>& KnownWindowManagers() {
  static const std::vector<std::string> names{"openbox", "xfwm4", "metacity", "mutter",  "icewm",
                                              "fluxbox", "i3",    "twm",      "kwin_x11"};
  return names;
}

SessionRecipe RecipeFor(const std::string& name) {
  if (name == "openbox") {
    // No session manager to register with on a test desktop.
    return {.command = {"openbox", "--sm-disable"}, .answersFrameRequests = true};
  }
  if (name == "xfwm4") {
    // Xfce's session starts its settings daemon beside the manager; both read xfconf, which D-Bus
    // starts on demand.
    return {.command = {"dbus-run-session", "--", "sh", "-c",
                        "xfsettingsd --no-daemon --replace & exec xfwm4 --replace"},
            .env = {{"XDG_CURRENT_DESKTOP", "XFCE"}},
            .ownedSelections = {"_XSETTINGS_S0"},
            .answersFrameRequests = true};
  }
  if (name == "metacity") {
    // As GNOME Flashback's session runs it.
    return {.command = {"dbus-run-session", "--", "metacity", "--replace"},
            .env = {{"XDG_CURRENT_DESKTOP", "GNOME-Flashback:GNOME"}},
            .answersFrameRequests = true};
  }
  if (name == "mutter") {
    // Without --x11 mutter 43 tries to be a Wayland compositor and finds no session for it. It
    // composites from the start, and owns the compositing manager's selection once it does.
    return {.command = {"dbus-run-session", "--", "mutter", "--x11", "--replace"},
            .env = {{"XDG_CURRENT_DESKTOP", "GNOME"}},
            .ownedSelections = {"_NET_WM_CM_S0"},
            .answersFrameRequests = true};
  }
  if (name == "kwin_x11") {
    return {.command = {"dbus-run-session", "--", "kwin_x11", "--replace"},
            .env = {{"XDG_CURRENT_DESKTOP", "KDE"}, {"KDE_FULL_SESSION", "true"}}};
  }
  if (name == "icewm") return {.command = {"icewm"}, .answersFrameRequests = true};
  if (name == "fluxbox") {
    // Debian's style names a wallpaper that fluxbox hands to fbsetbg, which on a bare X server
    // fails and says so in an xmessage window over the desktop; a user's overlay sets none.
    return {.command = {"fluxbox"}, .files = {{".fluxbox/overlay", "background: none\n"}}};
  }
  if (name == "i3") return {.command = {"i3"}, .files = {{".config/i3/config", kI3Config}}};
  if (name == "twm") {
    // The system configuration leaves a window that names no position to the user's mouse;
    // RandomPlacement, as many users' .twmrc has, places it by itself.
    return {.command = {"twm"},
            .files = {{".twmrc", FileText("/etc/X11/twm/system.twmrc") + "\nRandomPlacement\n"}}};
  }
  throw std::invalid_argument("no known way to start the window manager \"" + name + "\"");
}

}  // namespace support
