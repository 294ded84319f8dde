/*
 * Centres the largest square that fits: 10 by 5 gives {2, 0, 5}.
 */
#include "rules/circle.h"

#include <algorithm>

Square CircleBounds(int w, int h) {
  const int size = std::min(w, h);
  return {(w - size) / 2, (h - size) / 2, size};
}
