#pragma once

#include <vector>

#include "rules/placement.h"

// Rectangles of a window that need painting, in logical pixels. A few rectangles are kept as they
// are; beyond that they merge into the one that bounds them all, which paints more than needed
// but never less.
class Region {
 public:
  void Add(const Rect& r);
  void Clear() { rects_.clear(); }
  bool Empty() const { return rects_.empty(); }
  bool Intersects(const Rect& r) const;
  const std::vector<Rect>& Rects() const { return rects_; }

 private:
  std::vector<Rect> rects_;
};
