#pragma once

#include <string>
#include <vector>

#include "compositor.h"
#include "geometry.h"
#include "pixels.h"

namespace support {

// What sway says of a window it shows, and what is on its output: for native Wayland clients,
// whom no X tool sees.
struct SwayView {
  std::string appId, title;
  std::string shell;  // "xdg_shell" for a native client, "xwayland" for an X one
  int pid = 0;
  Rect client;  // on the output, in logical pixels
  bool floating = false;
  bool focused = false;
};
std::ostream& operator<<(std::ostream& out, const SwayView& view);

// Every view in sway's tree, asked of it now.
std::vector<SwayView> SwayViews(Compositor& sway);
// The views as one line each, for failure messages.
std::string Describe(const std::vector<SwayView>& views);

// What the output shows in the area (in logical pixels), read back through the compositor's
// screencopy (grim), at `scale` pixels of the image per logical pixel: 1 reads one per logical
// pixel, the output's own scale reads every pixel it has. An area grim cannot read comes back as
// rgb(-1,-1,-1), which matches no colour.
Image GrabOutput(Compositor& sway, const Rect& area, int scale = 1);

// Runs a sway command for the windows the criteria match (e.g. [app_id="Quorvel"] kill); true
// when sway carried it out.
bool SwayCommand(Compositor& sway, const std::string& command);

}  // namespace support
