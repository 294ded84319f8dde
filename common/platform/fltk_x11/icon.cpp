#include "platform/fltk_x11/icon.h"

#include <FL/Fl_Pixmap.H>
#include <FL/Fl_RGB_Image.H>

#include "MAINICON.xpm"

const Fl_RGB_Image& MainIcon() {
  static const Fl_Pixmap pixmap(MAINICON_xpm);
  static const Fl_RGB_Image image(&pixmap);
  return image;
}
