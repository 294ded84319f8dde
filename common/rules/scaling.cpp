#include "rules/scaling.h"

#include <cstdint>

int MulDivRounded(int v, int numerator, int denominator) {
  const std::int64_t product = static_cast<std::int64_t>(v) * numerator;
  const std::int64_t half = denominator / 2;
  return static_cast<int>(product >= 0 ? (product + half) / denominator
                                       : (product - half) / denominator);
}

int FontPixelsFor(int designedPixels, int pixelsPerInch) {
  return MulDivRounded(designedPixels, pixelsPerInch, 96);
}

LayoutScale ScaleFor(int measuredHeight, int designedHeight) {
  if (measuredHeight == designedHeight || designedHeight <= 0) return {};
  return {measuredHeight, designedHeight};
}
