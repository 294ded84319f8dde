#pragma once

#include <FL/Enumerations.H>

#include <string>

struct TFont;

// The family fontconfig draws for the name: the family itself where it is installed, otherwise
// the substitute the desktop's configuration names for it ("MS Sans Serif" gets DejaVu Sans on a
// default Debian install).
std::string MatchedFamily(const char* name);

// The FLTK face of the font's family, plain style.
Fl_Font FaceOf(const TFont& font);

// Height in pixels of the text "0" (ascent plus descent) in the given face and pixel size. Needs
// the display to be open.
int TextHeight(Fl_Font face, int pixels);
