#pragma once

// Where a top-level window goes, worked out from the frame the window manager puts around it.

struct FrameExtents {
  int left = 0, right = 0, top = 0, bottom = 0;
  friend bool operator==(const FrameExtents&, const FrameExtents&) = default;
};

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

// A form's size is designed either as its client area or as its outer rectangle, frame included.
// A client figure, where the design sets one, wins: it is what the layout inside was drawn for.
struct DesignedSize {
  int w = 0, h = 0;
  bool client = false;  // w and h are the client area's; otherwise the outer rectangle's
};
DesignedSize DesignedSizeOf(int width, int height, int clientWidth, int clientHeight);

// The client area for a window whose outer size, frame included, is designed, placed with the
// frame's top-left corner at (left, top). The result's x and y are the client's own position.
Rect ClientForOuter(int left, int top, int outerW, int outerH, const FrameExtents& frame);

// The client area of a window of the given client size whose frame is centred on the desktop,
// never pushed above or left of the desktop's origin.
Rect ClientCentred(int desktopW, int desktopH, int clientW, int clientH, const FrameExtents& frame);

// The frame's extents from where it stands and where the window stands inside it, both on the
// root: what a window manager that publishes no _NET_FRAME_EXTENTS has put around the window.
FrameExtents FrameAround(const Rect& frame, const Rect& client);
