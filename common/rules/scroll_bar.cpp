#include "rules/scroll_bar.h"

#include <algorithm>
#include <cmath>

namespace {

// The bar along its own length: where the trough starts and how long it is, and the thumb's
// offset and length within it.
struct Along {
  int breadth, length;
  int troughStart, troughLength;
  int thumbStart, thumbLength;
};

Along AlongOf(const ScrollBar& bar) {
  Along a{};
  a.breadth = bar.horizontal ? bar.bounds.h : bar.bounds.w;
  a.length = bar.horizontal ? bar.bounds.w : bar.bounds.h;
  const bool arrows = a.length >= 3 * a.breadth;
  a.troughStart = arrows ? a.breadth : 0;
  a.troughLength = arrows ? a.length - 2 * a.breadth : a.length;
  // The thumb is as long as the share of the range in view, but never shorter than half the
  // bar's breadth, which keeps it big enough to grab.
  const double share = bar.total > 0 ? std::min(1.0, double(bar.visible) / bar.total) : 1.0;
  a.thumbLength = std::max(int(std::lround(share * a.troughLength)), a.breadth / 2 + 1);
  a.thumbLength = std::min(a.thumbLength, a.troughLength);
  const int range = bar.total - bar.visible;
  const double at = range > 0 ? std::clamp(double(bar.value) / range, 0.0, 1.0) : 0.0;
  a.thumbStart = int(std::lround(at * (a.troughLength - a.thumbLength)));
  return a;
}

Rect Across(const ScrollBar& bar, int start, int length) {
  const Rect& b = bar.bounds;
  return bar.horizontal ? Rect{b.x + start, b.y, length, b.h} : Rect{b.x, b.y + start, b.w, length};
}

int Clamped(const ScrollBar& bar, int value) {
  return std::clamp(value, 0, std::max(0, bar.total - bar.visible));
}

}  // namespace

ScrollBarParts PartsOf(const ScrollBar& bar) {
  const Along a = AlongOf(bar);
  ScrollBarParts parts;
  if (a.troughStart > 0) {
    parts.lessArrow = Across(bar, 0, a.breadth);
    parts.moreArrow = Across(bar, a.length - a.breadth, a.breadth);
  }
  parts.trough = Across(bar, a.troughStart, a.troughLength);
  parts.thumb = Across(bar, a.troughStart + a.thumbStart, a.thumbLength);
  return parts;
}

ScrollBarPart PartAt(const ScrollBar& bar, int x, int y) {
  const Rect& b = bar.bounds;
  if (x < b.x || y < b.y || x >= b.x + b.w || y >= b.y + b.h) return ScrollBarPart::kNone;
  const Along a = AlongOf(bar);
  const int along = (bar.horizontal ? x - b.x : y - b.y) - a.troughStart;
  if (along < 0) return ScrollBarPart::kLessArrow;
  if (along >= a.troughLength) return ScrollBarPart::kMoreArrow;
  if (along < a.thumbStart) return ScrollBarPart::kTroughBefore;
  if (along >= a.thumbStart + a.thumbLength) return ScrollBarPart::kTroughAfter;
  return ScrollBarPart::kThumb;
}

int ValueAfterPress(const ScrollBar& bar, ScrollBarPart part) {
  // A page is what is in view, as FLTK's bars page, but never less than a line.
  const int page = std::max(kScrollLine, bar.visible);
  switch (part) {
    case ScrollBarPart::kLessArrow:
      return Clamped(bar, bar.value - kScrollLine);
    case ScrollBarPart::kMoreArrow:
      return Clamped(bar, bar.value + kScrollLine);
    case ScrollBarPart::kTroughBefore:
      return Clamped(bar, bar.value - page);
    case ScrollBarPart::kTroughAfter:
      return Clamped(bar, bar.value + page);
    default:
      return bar.value;
  }
}

int ValueAfterDrag(const ScrollBar& bar, int grabbedAt, int pixels) {
  const Along a = AlongOf(bar);
  const int travel = a.troughLength - a.thumbLength;
  const int range = bar.total - bar.visible;
  if (travel <= 0 || range <= 0) return Clamped(bar, grabbedAt);
  return Clamped(bar, grabbedAt + int(std::lround(double(pixels) * range / travel)));
}
