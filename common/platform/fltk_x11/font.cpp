#include "platform/fltk_x11/font.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <fontconfig/fontconfig.h>

#include <map>
#include <string>

#include "components/form.h"

std::string MatchedFamily(const char* name) {
  FcPattern* wanted = FcPatternCreate();
  FcPatternAddString(wanted, FC_FAMILY, reinterpret_cast<const FcChar8*>(name));
  FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
  FcDefaultSubstitute(wanted);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, wanted, &result);
  FcPatternDestroy(wanted);
  // Without any font at all there is nothing to draw with whatever the name; Xft is still handed
  // the name as designed.
  std::string family = name;
  FcChar8* matched = nullptr;
  if (match != nullptr && FcPatternGetString(match, FC_FAMILY, 0, &matched) == FcResultMatch) {
    family = reinterpret_cast<const char*>(matched);
  }
  if (match != nullptr) FcPatternDestroy(match);
  return family;
}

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
    // FLTK is given the family fontconfig chose, which Xft then opens at each size (the leading
    // space marks the plain style in FLTK's names of faces).
    it = faces.emplace(font.Name, Face{slot, ' ' + MatchedFamily(font.Name)}).first;
    Fl::set_font(slot, it->second.name.c_str());
  }
  return it->second.slot;
}

int TextHeight(Fl_Font face, int pixels) {
  fl_font(face, pixels);
  return fl_height();
}
