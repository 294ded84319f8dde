#pragma once

#include "rules/placement.h"

// A Wayland surface's scale in 120ths, as the fractional scale protocol says it: 120 is 1, 180 is
// 1.5, 240 is 2. A compositor that knows only whole scales gives a multiple of 120.
struct SurfaceScale {
  int n120 = 120;

  bool Whole() const { return n120 % 120 == 0; }
  double Factor() const { return n120 / 120.0; }
  friend bool operator==(const SurfaceScale&, const SurfaceScale&) = default;
};

// The buffer pixels for a length in logical pixels: rounded halfway away from zero, as the
// compositor rounds a window's size, so that the buffer's pixels map one to one onto the screen's.
int BufferPixels(int logical, SurfaceScale scale);

// Every buffer pixel that a rectangle of logical pixels touches, even in part: what must be painted
// again and sent as damage when the rectangle changes.
Rect BufferCover(const Rect& logical, SurfaceScale scale);

// The logical rectangle that holds every logical pixel whose buffer pixels meet the cover of r:
// at a fractional scale a buffer pixel is shared by two logical ones, so what is painted again
// for r reaches into its neighbours.
Rect LogicalReach(const Rect& r, SurfaceScale scale);
