/*
 * Converts between a window's client area and the frame around it, both ways: from a wanted size
 * to the client's rectangle, and from two measured rectangles back to the frame's extents.
 */
#include "rules/placement.h"

#include <algorithm>

DesignedSize DesignedSizeOf(int width, int height, int clientWidth, int clientHeight) {
  // Each side is chosen by itself: a client width of 300 with a client height of 0 gives 300 by
  // the outer height, still marked as the client's.
  return {.w = clientWidth != 0 ? clientWidth : width,
          .h = clientHeight != 0 ? clientHeight : height,
          .client = clientWidth != 0 || clientHeight != 0};
}

Rect ClientForOuter(int left, int top, int outerW, int outerH, const FrameExtents& frame) {
  return {left + frame.left, top + frame.top, std::max(1, outerW - frame.left - frame.right),
          std::max(1, outerH - frame.top - frame.bottom)};
}

Rect ClientCentred(int desktopW, int desktopH, int clientW, int clientH,
                   const FrameExtents& frame) {
  const int outerW = clientW + frame.left + frame.right;
  const int outerH = clientH + frame.top + frame.bottom;
  // A window larger than the desktop would get a negative offset; it starts at the origin instead
  // and overhangs to the right or below.
  const int left = std::max(0, (desktopW - outerW) / 2);
  const int top = std::max(0, (desktopH - outerH) / 2);
  return {left + frame.left, top + frame.top, clientW, clientH};
}

FrameExtents FrameAround(const Rect& frame, const Rect& client) {
  return {.left = client.x - frame.x,
          .right = frame.x + frame.w - (client.x + client.w),
          .top = client.y - frame.y,
          .bottom = frame.y + frame.h - (client.y + client.h)};
}
