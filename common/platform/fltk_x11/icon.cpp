#include "platform/fltk_x11/icon.h"

#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Window.H>

namespace {

// The pixels are compiled in, rendered from data/icon.svg by scripts/render-icon-pixels: a
// program run from its build tree or from any prefix shows its icon, and building it needs no
// SVG renderer.
#include "platform/fltk_x11/icon_pixels.inc"

constexpr int kRgba = 4;

}  // namespace

void SetMainIcons(Fl_Window& window) {
  static const Fl_RGB_Image icon16(kIcon16, 16, 16, kRgba);
  static const Fl_RGB_Image icon32(kIcon32, 32, 32, kRgba);
  static const Fl_RGB_Image icon48(kIcon48, 48, 48, kRgba);
  static const Fl_RGB_Image icon64(kIcon64, 64, 64, kRgba);
  // The window copies the images it is given.
  const Fl_RGB_Image* icons[] = {&icon16, &icon32, &icon48, &icon64};
  window.icons(icons, sizeof icons / sizeof icons[0]);
}
