/*
 * Takes the classic frame off a designed outer size and passes a designed client size through. A
 * sizeable 200 by 100 form gets 192 by 73.
 */
#include "rules/classic_frame.h"

#include <algorithm>

#include "rules/placement.h"

ClientSize ClientOnClassicFrame(int width, int height, int clientWidth, int clientHeight,
                                bool sizeable) {
  const DesignedSize designed = DesignedSizeOf(width, height, clientWidth, clientHeight);
  if (designed.client) return {designed.w, designed.h};
  const int border = sizeable ? kClassicSizingBorder : kClassicFixedBorder;
  const int caption = sizeable ? kClassicCaption : kClassicSmallCaption;
  return {std::max(1, designed.w - 2 * border), std::max(1, designed.h - 2 * border - caption)};
}
