/*
 * System colours become FLTK colour indices, the background for all but window text; any other
 * colour becomes a fixed RGB value.
 */
#include "platform/fltk_x11/fl_colors.h"

#include <FL/Fl.H>

Fl_Color ToFlColor(TColor c) {
  if (IsSystemColor(c)) {
    switch (SchemeIndexOf(c)) {
      case kSchemeBtnFace:
        return FL_BACKGROUND_COLOR;
      case kSchemeWindowText:
        return FL_FOREGROUND_COLOR;
      default:
        return FL_BACKGROUND_COLOR;
    }
  }
  const ColorChannels rgb = ChannelsOf(c);
  return fl_rgb_color(rgb.red, rgb.green, rgb.blue);
}
