#pragma once

// How a sizeable form's client area scrolls, as on the classic desktop: the range runs from the
// client area's own origin to the right and bottom edges of the visible components. A bar shows
// only while the client area is smaller than that range, and the view never lies beyond it, so a
// window made large again shows its components where they were designed.

#include <span>

#include "rules/placement.h"

// The classic desktop's scroll bar breadth at 96 pixels per inch.
inline constexpr int kScrollBarBreadth = 17;

struct ScrollView {
  bool horizontal = false, vertical = false;  // which bars show
  int viewW = 0, viewH = 0;                   // the client area left beside the bars
  int maxX = 0, maxY = 0;                     // how far the view can be scrolled
  int x = 0, y = 0;                           // the view's position, within the range
};

struct Extent {
  int w = 0, h = 0;
};

// What there is to scroll over: the right and bottom edges of the visible components, placed as
// they are with the view unscrolled. Nothing visible, nothing to scroll.
Extent ContentExtent(std::span<const Rect> visible);

// contentW and contentH are the visible components' right and bottom edges; x and y the position
// the view had, which is kept where it still can be.
ScrollView ScrollFor(int clientW, int clientH, int contentW, int contentH, int barBreadth, int x,
                     int y);
