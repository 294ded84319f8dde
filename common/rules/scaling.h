#pragma once

// The layout is designed at 96 pixels per inch. On another screen the font grows with the screen
// setting and, if that changes the text height, every edge grows with the text height.

#include <optional>
#include <string>

// v * numerator / denominator, rounded to nearest, halves away from zero; v itself when the
// denominator is 0.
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
// drawn for. Either one not positive (a measurement that failed) gives the identity scale.
LayoutScale ScaleFor(int measuredHeight, int designedHeight);

// The pixels per inch a desktop user has chosen, from the resources the desktop publishes on the
// root window (RESOURCE_MANAGER, as `xrdb -merge` sets it): GNOME, KDE, Xfce and MATE scale by
// setting Xft.dpi there rather than by changing the X screen's physical size. nullopt when the
// resources do not set it, or set it to something that is not a positive number.
std::optional<int> PixelsPerInchFromResources(const std::string& resources);
