#pragma once

#include <FL/Enumerations.H>

// The designed typeface. FLTK hands the family name to fontconfig, which falls back to the
// desktop's sans-serif face where the family is not installed.
Fl_Font DesignFont();

// Height in pixels of the text "0" (ascent plus descent) in the given face and pixel size. Needs
// the display to be open.
int TextHeight(Fl_Font face, int pixels);
