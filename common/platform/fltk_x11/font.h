#pragma once

#include <FL/Enumerations.H>

struct TFont;

// The FLTK face of the font's family, plain style.
Fl_Font FaceOf(const TFont& font);

// Height in pixels of the text "0" (ascent plus descent) in the given face and pixel size. Needs
// the display to be open.
int TextHeight(Fl_Font face, int pixels);
