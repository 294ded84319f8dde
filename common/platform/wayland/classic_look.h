#pragma once

#include <cairo.h>

#include <string>

#include "rules/colors.h"
#include "rules/placement.h"
#include "rules/scrolling.h"

struct TFont;

// The classic desktop's look drawn with cairo, in logical pixels: the same colours and edges the
// X11 backend draws with FLTK, so that a form looks the same on either.

// A colour of the form designer's, the scheme's entries as the classic scheme has them.
void SetSourceColor(cairo_t* cr, TColor color);

// A rectangle of whole logical pixels, added to the path with its edges on the nearest buffer
// pixels' edges: at a fractional scale, a one-pixel line is one or two buffer pixels wide rather
// than a blur across three, and rectangles side by side still meet without a seam.
void PixelRect(cairo_t* cr, int x, int y, int w, int h);

// A one-pixel line along the pixels from (x, y) to (x2, y2), both included: the rows and columns a
// classic edge covers, however cairo is scaled.
void PixelLine(cairo_t* cr, int x, int y, int x2, int y2);

// The raised edge of a button, or the pressed one.
void ButtonEdge(cairo_t* cr, const Rect& r, bool pressed);

// FLTK's box of two-pixel edges, raised or sunk, filled with the face: a scroll bar's arrows and
// thumb.
void FltkBox(cairo_t* cr, const Rect& r, bool sunken);
// FLTK's grey a twenty-fourth of the way from black to white per letter from 'A' to 'X'.
void SetSourceFltkGrey(cairo_t* cr, char letter);

// The dotted rectangle around a focused control's inside.
void FocusRectangle(cairo_t* cr, const Rect& r);

// Text centred in the rectangle, in the font's family and pixel size.
void CentredText(cairo_t* cr, const std::string& text, const TFont& font, const Rect& r);

// Text as a block whose lines are no wider than width: broken at its own line breaks, between
// words, and inside a word only where the word alone is wider. TextExtent gives the block's width
// and height, in logical pixels; TextBlock draws it from (x, y), its top left.
Extent TextExtent(const std::string& text, const TFont& font, int width);
void TextBlock(cairo_t* cr, const std::string& text, const TFont& font, int width, int x, int y);
