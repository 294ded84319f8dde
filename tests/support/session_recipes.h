#pragma once

#include <map>
#include <string>
#include <vector>

namespace support {

// How a desktop session starts a window manager: the command (under its own D-Bus session where
// the desktop runs one), the variables the session sets, the configuration a user of that desktop
// has in place (so that no first-run dialog or interactive placement waits for a person), and the
// X selections the session's own helpers own once they are up.
struct SessionRecipe {
  std::vector<std::string> command;          // argv; the first is searched in PATH
  std::map<std::string, std::string> env;    // on top of the private HOME and XDG directories
  std::map<std::string, std::string> files;  // path relative to the private HOME -> contents
  std::vector<std::string> ownedSelections;  // e.g. the settings daemon's _XSETTINGS_S0
  // Says before a window is mapped what frame it will put around it, when asked
  // (_NET_REQUEST_FRAME_EXTENTS). fluxbox lists the request among those it supports, but has not
  // been seen to answer it.
  bool answersFrameRequests = false;
};

// The window managers of the end-to-end matrix, in the order it runs them. RecipeFor knows more.
const std::vector<std::string>& KnownWindowManagers();

// The recipe for a known manager; throws std::invalid_argument for an unknown one.
SessionRecipe RecipeFor(const std::string& name);

}  // namespace support
