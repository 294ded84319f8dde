#pragma once

// The layout is designed at 96 pixels per inch. On another screen the font grows with the screen
// setting and, if that changes the text height, every edge grows with the text height.

#include <optional>

#include "rules/placement.h"

// v * numerator / denominator, rounded to nearest, halves away from zero; v itself when the
// denominator is 0.
int MulDivRounded(int v, int numerator, int denominator);

// The font's pixel height on a screen of the given pixels per inch.
int FontPixelsFor(int designedPixels, int pixelsPerInch);

// The font's pixel height on a screen of screenPpi for a layout drawn at designedPpi, or nullopt
// when the designed font stands: the screen gives no figure, is the one the layout was drawn for,
// or its size rounds back to the designed one. Only a changed font can move anything.
std::optional<int> ScreenFontPixels(int designedPixels, int designedPpi, int screenPpi);

struct LayoutScale {
  int numerator = 1;
  int denominator = 1;

  bool Identity() const { return numerator == denominator; }
  int Apply(int edge) const { return MulDivRounded(edge, numerator, denominator); }
  // Each edge scales on its own, so controls that touch as designed still touch.
  Rect Apply(const Rect& r) const;
};

// measuredHeight is the text height in the scaled font, designedHeight the height the layout was
// drawn for. Either one not positive (a measurement that failed) gives the identity scale.
LayoutScale ScaleFor(int measuredHeight, int designedHeight);
