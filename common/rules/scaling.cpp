#include "rules/scaling.h"

#include <cstdint>

int MulDivRounded(int v, int numerator, int denominator) {
  // Nothing to scale by: the value stands, as under the identity scale.
  if (denominator == 0) return v;
  const std::int64_t product = static_cast<std::int64_t>(v) * numerator;
  const std::int64_t half = denominator / 2;
  return static_cast<int>(product >= 0 ? (product + half) / denominator
                                       : (product - half) / denominator);
}

int FontPixelsFor(int designedPixels, int pixelsPerInch) {
  return MulDivRounded(designedPixels, pixelsPerInch, 96);
}

std::optional<int> ScreenFontPixels(int designedPixels, int designedPpi, int screenPpi) {
  if (screenPpi <= 0 || screenPpi == designedPpi) return std::nullopt;
  const int pixels = FontPixelsFor(designedPixels, screenPpi);
  if (pixels == designedPixels) return std::nullopt;
  return pixels;
}

Rect LayoutScale::Apply(const Rect& r) const {
  const int left = Apply(r.x);
  const int top = Apply(r.y);
  return {left, top, Apply(r.x + r.w) - left, Apply(r.y + r.h) - top};
}

LayoutScale ScaleFor(int measuredHeight, int designedHeight) {
  // A height that could not be measured says nothing about the font: the layout stays as drawn
  // rather than collapsing to nothing.
  if (measuredHeight == designedHeight || measuredHeight <= 0 || designedHeight <= 0) return {};
  return {measuredHeight, designedHeight};
}
