#pragma once

// The layout is designed at 96 pixels per inch. On another screen the font grows with the screen
// setting and, if that changes the text height, every edge grows with the text height.

// v * numerator / denominator, rounded to nearest, halves away from zero.
int MulDivRounded(int v, int numerator, int denominator);

// The font's pixel height on a screen of the given pixels per inch.
int FontPixelsFor(int designedPixels, int pixelsPerInch);

struct LayoutScale {
  int numerator = 1;
  int denominator = 1;

  bool Identity() const { return numerator == denominator; }
  int Apply(int edge) const { return MulDivRounded(edge, numerator, denominator); }
};

// measuredHeight is the text height in the scaled font, designedHeight the height the layout was
// drawn for.
LayoutScale ScaleFor(int measuredHeight, int designedHeight);
