#pragma once

#include <optional>
#include <vector>

#include "rules/placement.h"

// A compositing window manager (weston's) draws its frame in a window with an alpha channel, and
// draws a shadow around the frame in that same window. The shadow is translucent and the user sees
// only the opaque frame: that frame, not the window that holds it, is what the designed outer size
// and the centring mean.

// The frame window's alpha along a line across each side, from the window's outer edge in to the
// client: one value per pixel, 255 fully opaque. A side without frame has an empty line.
struct FrameAlpha {
  std::vector<unsigned char> left, right, top, bottom;
};

// The extents of the drawn frame: each measured side less its translucent outer part. nullopt
// while a side has pixels but none of them opaque yet: the manager has not drawn its frame.
std::optional<FrameExtents> DrawnFrame(const FrameExtents& measured, const FrameAlpha& alpha);

// The drawn frame as last read, for the frame window's extents it was read in. A frame window that
// the manager has just resized still holds its old pixels, shifted, until the manager draws again,
// and a frame read then is one that never was. A manager draws the same frame around a window
// whatever its size, so while the frame window's extents stay, the drawn frame stays too, and is
// not read again.
class DrawnFrameMemo {
 public:
  std::optional<FrameExtents> Recall(const FrameExtents& window) const;
  void Remember(const FrameExtents& window, const FrameExtents& drawn);
  // Another manager, or another frame: what was read no longer holds.
  void Forget() { read_.reset(); }

 private:
  struct Read {
    FrameExtents window, drawn;
  };
  std::optional<Read> read_;
};
