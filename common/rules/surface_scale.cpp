/*
 * Converts lengths and rectangles between logical and buffer pixels in whole-number arithmetic,
 * rounding rectangles outwards so that no touched pixel is missed.
 */
#include "rules/surface_scale.h"

namespace {

// floor(a / b) and ceil(a / b) for b > 0 and any a.
int FloorDiv(long long a, long long b) {
  // Integer division truncates towards zero, so a negative value is negated and rounded up first:
  // -7 over 2 gives -4, not -3.
  return static_cast<int>(a >= 0 ? a / b : -((-a + b - 1) / b));
}

int CeilDiv(long long a, long long b) {
  return static_cast<int>(a >= 0 ? (a + b - 1) / b : -(-a / b));
}

}  // namespace

int BufferPixels(int logical, SurfaceScale scale) {
  const long long n = static_cast<long long>(logical) * scale.n120;
  return static_cast<int>(n >= 0 ? (n + 60) / 120 : -((-n + 60) / 120));
}

Rect BufferCover(const Rect& logical, SurfaceScale scale) {
  const int x = FloorDiv(static_cast<long long>(logical.x) * scale.n120, 120);
  const int y = FloorDiv(static_cast<long long>(logical.y) * scale.n120, 120);
  const int right = CeilDiv(static_cast<long long>(logical.x + logical.w) * scale.n120, 120);
  const int bottom = CeilDiv(static_cast<long long>(logical.y + logical.h) * scale.n120, 120);
  return {x, y, right - x, bottom - y};
}

Rect LogicalReach(const Rect& r, SurfaceScale scale) {
  // At a whole scale logical edges fall on buffer pixel edges, so nothing is shared with a
  // neighbour. At 180, logical pixel 1 covers buffer pixels 1 and 2, which reach back to logical
  // pixels 0 and 1.
  if (scale.Whole()) return r;
  const Rect cover = BufferCover(r, scale);
  const int x = FloorDiv(static_cast<long long>(cover.x) * 120, scale.n120);
  const int y = FloorDiv(static_cast<long long>(cover.y) * 120, scale.n120);
  const int right = CeilDiv(static_cast<long long>(cover.x + cover.w) * 120, scale.n120);
  const int bottom = CeilDiv(static_cast<long long>(cover.y + cover.h) * 120, scale.n120);
  return {x, y, right - x, bottom - y};
}
