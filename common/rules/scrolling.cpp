/*
 * Finds how far a form's visible components reach, then which bars that calls for, the view they
 * leave and its limits.
 */
#include "rules/scrolling.h"

#include <algorithm>

Extent ContentExtent(std::span<const Rect> visible) {
  Extent e;
  for (const Rect& r : visible) {
    e.w = std::max(e.w, r.x + r.w);
    e.h = std::max(e.h, r.y + r.h);
  }
  return e;
}

ScrollView ScrollFor(int clientW, int clientH, int contentW, int contentH, int barBreadth, int x,
                     int y) {
  ScrollView v;
  v.horizontal = contentW > clientW;
  v.vertical = contentH > clientH;
  // One bar takes room from the other direction, which may then need its own bar too.
  if (v.horizontal && !v.vertical) v.vertical = contentH > clientH - barBreadth;
  if (v.vertical && !v.horizontal) v.horizontal = contentW > clientW - barBreadth;
  // With a 100 by 100 client, 110 by 90 content and a breadth of 17, the horizontal bar leaves 83
  // rows, so both show: the view is 83 by 83, maxX 27 and maxY 7.
  v.viewW = std::max(0, clientW - (v.vertical ? barBreadth : 0));
  v.viewH = std::max(0, clientH - (v.horizontal ? barBreadth : 0));
  v.maxX = v.horizontal ? std::max(0, contentW - v.viewW) : 0;
  v.maxY = v.vertical ? std::max(0, contentH - v.viewH) : 0;
  v.x = std::clamp(x, 0, v.maxX);
  v.y = std::clamp(y, 0, v.maxY);
  return v;
}
