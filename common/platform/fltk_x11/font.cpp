#include "platform/fltk_x11/font.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <map>
#include <string>

#include "components/form.h"

Fl_Font FaceOf(const TFont& font) {
  // FLTK's table of faces is one for the whole process and keeps the very names it is given, so
  // the faces handed to it are kept as long, here: one slot per designed name, from FL_FREE_FONT.
  struct Face {
    Fl_Font slot;
    std::string name;
  };
  static std::map<std::string, Face> faces;
  auto it = faces.find(font.Name);
  if (it == faces.end()) {
    const auto slot = static_cast<Fl_Font>(FL_FREE_FONT + faces.size());
    // The leading space marks the plain style in FLTK's names of faces. FLTK hands the family to
    // Xft, and so to fontconfig, which substitutes where the family is not installed.
    it = faces.emplace(font.Name, Face{slot, ' ' + std::string(font.Name)}).first;
    Fl::set_font(slot, it->second.name.c_str());
  }
  return it->second.slot;
}

int TextHeight(Fl_Font face, int pixels) {
  fl_font(face, pixels);
  return fl_height();
}
