#include "platform/fltk_x11/font.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

Fl_Font DesignFont() {
  // The leading space marks the plain style in FLTK's font naming.
  static const Fl_Font face = [] {
    Fl::set_font(FL_FREE_FONT, " MS Sans Serif");
    return FL_FREE_FONT;
  }();
  return face;
}

int TextHeight(Fl_Font face, int pixels) {
  fl_font(face, pixels);
  return fl_height();
}
