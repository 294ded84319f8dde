#pragma once

// Where a circle goes inside a control: in the square of the smaller side, centred along the larger
// one with the offset rounded down. Coordinates are relative to the control.
struct Square {
  int x, y, size;
};

Square CircleBounds(int w, int h);
