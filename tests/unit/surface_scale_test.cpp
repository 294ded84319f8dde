// A window drawn at a fractional scale: its buffer's size, and which buffer pixels a change in
// logical pixels touches.
#include "rules/surface_scale.h"

#include <gtest/gtest.h>

namespace {

TEST(SurfaceScale, ABufferHasTheLogicalSizeTimesTheScaleRoundedHalfwayAwayFromZero) {
  struct Case {
    int logical, n120, buffer;
  };
  for (const Case& c : {Case{100, 180, 150}, Case{327, 180, 491}, Case{511, 180, 767},
                        Case{2, 150, 3}, Case{1, 150, 1}, Case{3, 150, 4}, Case{327, 120, 327},
                        Case{327, 240, 654}, Case{0, 180, 0}}) {
    EXPECT_EQ(BufferPixels(c.logical, {c.n120}), c.buffer)
        << c.logical << " logical pixels at " << c.n120 << "/120";
  }
}

TEST(SurfaceScale, AChangeCoversEveryBufferPixelItTouches) {
  struct Case {
    Rect logical;
    int n120;
    Rect cover;
  };
  for (const Case& c :
       {Case{{1, 1, 1, 1}, 180, {1, 1, 2, 2}}, Case{{0, 0, 2, 2}, 180, {0, 0, 3, 3}},
        Case{{3, 5, 10, 4}, 240, {6, 10, 20, 8}}, Case{{3, 5, 10, 4}, 120, {3, 5, 10, 4}},
        Case{{-1, -1, 1, 1}, 180, {-2, -2, 2, 2}}, Case{{0, 0, 1, 1}, 180, {0, 0, 2, 2}},
        Case{{-2, -2, 1, 1}, 180, {-3, -3, 2, 2}}}) {
    EXPECT_EQ(BufferCover(c.logical, {c.n120}), c.cover)
        << "(" << c.logical.x << "," << c.logical.y << " " << c.logical.w << "x" << c.logical.h
        << ") at " << c.n120 << "/120";
  }
}

// At 1.5, logical pixel 3 covers buffer pixels 4.5 to 6: buffer pixel 4 is half its neighbour's,
// which is painted again with it.
TEST(SurfaceScale, PaintingAChangeAgainReachesTheNeighboursThatShareItsBufferPixels) {
  EXPECT_EQ(LogicalReach({3, 3, 1, 1}, {180}), (Rect{2, 2, 2, 2}));
  EXPECT_EQ(LogicalReach({2, 2, 2, 2}, {180}), (Rect{2, 2, 2, 2})) << "pixel-aligned at both ends";
  EXPECT_EQ(LogicalReach({3, 3, 1, 1}, {240}), (Rect{3, 3, 1, 1})) << "a whole scale shares none";
}

}  // namespace
