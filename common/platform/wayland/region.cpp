/*
 * Gathers the rectangles to repaint and keeps their list short. One that is already covered is
 * dropped, one that covers others replaces them, and a ninth merges them all into their bounding
 * box. Rectangles that overlap only partly stay separate.
 */
#include "platform/wayland/region.h"

#include <algorithm>

namespace {

constexpr std::size_t kMostRects = 8;

bool Overlap(const Rect& a, const Rect& b) {
  // The comparisons are strict: spans 0 to 10 and 10 to 20 share an edge but do not overlap.
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

Rect Bounding(const Rect& a, const Rect& b) {
  const int left = std::min(a.x, b.x);
  const int top = std::min(a.y, b.y);
  return {left, top, std::max(a.x + a.w, b.x + b.w) - left, std::max(a.y + a.h, b.y + b.h) - top};
}

}  // namespace

void Region::Add(const Rect& r) {
  if (r.w <= 0 || r.h <= 0) return;
  for (const Rect& kept : rects_) {
    if (Inside(r, kept)) return;
  }
  std::erase_if(rects_, [&](const Rect& kept) { return Inside(kept, r); });
  rects_.push_back(r);
  if (rects_.size() <= kMostRects) return;
  Rect all = rects_.front();
  for (const Rect& kept : rects_) all = Bounding(all, kept);
  rects_.assign(1, all);
}

bool Region::Intersects(const Rect& r) const {
  return std::any_of(rects_.begin(), rects_.end(), [&](const Rect& k) { return Overlap(k, r); });
}
