#include "platform/fltk_x11/fl_colors.h"

#include <FL/Fl.H>

namespace {

// Indices of the desktop scheme that have an FLTK counterpart.
constexpr std::uint8_t kColorWindowText = 8;
constexpr std::uint8_t kColorBtnFace = 15;

}  // namespace

Fl_Color ToFlColor(TColor c) {
  if (IsSystemColor(c)) {
    switch (c & 0xFF) {
      case kColorBtnFace:
        return FL_BACKGROUND_COLOR;
      case kColorWindowText:
        return FL_FOREGROUND_COLOR;
      default:
        return FL_BACKGROUND_COLOR;
    }
  }
  return fl_rgb_color(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}
