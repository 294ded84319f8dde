#include "platform/wayland/classic_look.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "components/form.h"

namespace {

// The classic scheme's entries as the X11 backend shows them (FLTK's default grey face), and the
// bevel's shades.
constexpr TColor kFace = 0x00C0C0C0;
constexpr TColor kText = clBlack;
constexpr TColor kHighlight = clWhite;
constexpr TColor kLight = 0x00DFDFDF;
constexpr TColor kShadow = 0x00808080;
constexpr TColor kDarkShadow = clBlack;

void Frame(cairo_t* cr, const Rect& r, TColor topLeft, TColor bottomRight) {
  SetSourceColor(cr, topLeft);
  PixelLine(cr, r.x, r.y, r.x + r.w - 2, r.y);
  PixelLine(cr, r.x, r.y, r.x, r.y + r.h - 2);
  SetSourceColor(cr, bottomRight);
  PixelLine(cr, r.x, r.y + r.h - 1, r.x + r.w - 1, r.y + r.h - 1);
  PixelLine(cr, r.x + r.w - 1, r.y, r.x + r.w - 1, r.y + r.h - 1);
}

}  // namespace

void SetSourceColor(cairo_t* cr, TColor color) {
  if (IsSystemColor(color)) color = SchemeIndexOf(color) == kSchemeWindowText ? kText : kFace;
  const ColorChannels c = ChannelsOf(color);
  cairo_set_source_rgb(cr, c.red / 255.0, c.green / 255.0, c.blue / 255.0);
}

void PixelRect(cairo_t* cr, int x, int y, int w, int h) {
  double left = x;
  double top = y;
  double right = x + w;
  double bottom = y + h;
  cairo_user_to_device(cr, &left, &top);
  cairo_user_to_device(cr, &right, &bottom);
  left = std::round(left);
  top = std::round(top);
  right = std::round(right);
  bottom = std::round(bottom);
  cairo_device_to_user(cr, &left, &top);
  cairo_device_to_user(cr, &right, &bottom);
  cairo_rectangle(cr, left, top, right - left, bottom - top);
}

// A rectangle of whole pixels rather than a stroke: no antialiasing smears it over its neighbours,
// at any scale.
void PixelLine(cairo_t* cr, int x, int y, int x2, int y2) {
  PixelRect(cr, x, y, x2 - x + 1, y2 - y + 1);
  cairo_fill(cr);
}

void ButtonEdge(cairo_t* cr, const Rect& r, bool pressed) {
  if (pressed) {
    // Flat: a dark frame around a shadow frame.
    Frame(cr, r, kDarkShadow, kDarkShadow);
    Frame(cr, {r.x + 1, r.y + 1, r.w - 2, r.h - 2}, kShadow, kShadow);
    return;
  }
  Frame(cr, r, kHighlight, kDarkShadow);
  Frame(cr, {r.x + 1, r.y + 1, r.w - 2, r.h - 2}, kLight, kShadow);
}

void SetSourceFltkGrey(cairo_t* cr, char letter) {
  // FLTK's default grey ramp, 'A' (black) to 'X' (white).
  static constexpr unsigned char kRamp[] = {0x00, 0x0d, 0x1a, 0x26, 0x31, 0x3d, 0x48, 0x55,
                                            0x5f, 0x6a, 0x75, 0x80, 0x8a, 0x95, 0xa0, 0xaa,
                                            0xb5, 0xc0, 0xcb, 0xd5, 0xe0, 0xea, 0xf5, 0xff};
  const double grey = kRamp[std::clamp(letter - 'A', 0, 23)] / 255.0;
  cairo_set_source_rgb(cr, grey, grey, grey);
}

namespace {

// FLTK's fl_frame2: for each four letters, the bottom, right, top and left lines, one pixel
// further in each time.
void FltkFrame(cairo_t* cr, const char* letters, Rect r) {
  for (const char* s = letters; *s != '\0' && r.w > 0 && r.h > 0;) {
    SetSourceFltkGrey(cr, *s++);
    PixelLine(cr, r.x, r.y + r.h - 1, r.x + r.w - 1, r.y + r.h - 1);
    if (--r.h <= 0) break;
    SetSourceFltkGrey(cr, *s++);
    PixelLine(cr, r.x + r.w - 1, r.y, r.x + r.w - 1, r.y + r.h - 1);
    if (--r.w <= 0) break;
    SetSourceFltkGrey(cr, *s++);
    PixelLine(cr, r.x, r.y, r.x + r.w - 1, r.y);
    ++r.y;
    if (--r.h <= 0) break;
    SetSourceFltkGrey(cr, *s++);
    PixelLine(cr, r.x, r.y, r.x, r.y + r.h - 1);
    ++r.x;
    --r.w;
  }
}

}  // namespace

void FltkBox(cairo_t* cr, const Rect& r, bool sunken) {
  FltkFrame(cr, sunken ? "WWMMPPAA" : "AAWWMMTT", r);
  if (r.w > 4 && r.h > 4) {
    SetSourceColor(cr, kFace);
    PixelRect(cr, r.x + 2, r.y + 2, r.w - 4, r.h - 4);
    cairo_fill(cr);
  }
}

// Every other pixel, as X draws a dotted line one pixel wide.
void FocusRectangle(cairo_t* cr, const Rect& r) {
  SetSourceColor(cr, kText);
  const int right = r.x + r.w - 1;
  const int bottom = r.y + r.h - 1;
  for (int x = r.x; x <= right; x += 2) {
    PixelRect(cr, x, r.y, 1, 1);
    PixelRect(cr, x, bottom, 1, 1);
  }
  for (int y = r.y; y <= bottom; y += 2) {
    PixelRect(cr, r.x, y, 1, 1);
    PixelRect(cr, right, y, 1, 1);
  }
  cairo_fill(cr);
}

namespace {

// The text exactly as given, nothing in it read as markup, in the font's family and pixel size.
// A positive width breaks it into lines no wider: at its own line breaks, between words, and
// inside a word only where the word alone is wider than a line.
PangoLayout* TextLayout(cairo_t* cr, const std::string& text, const TFont& font, int width) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* description = pango_font_description_new();
  // The family as designed: fontconfig draws its substitute where it is not installed, as it does
  // for the X11 backend. The size is in pixels, which the layout is designed in.
  pango_font_description_set_family(description, font.Name);
  pango_font_description_set_absolute_size(description, font.Pixels() * PANGO_SCALE);
  pango_layout_set_font_description(layout, description);
  pango_font_description_free(description);
  if (width > 0) {
    pango_layout_set_width(layout, width * PANGO_SCALE);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  }
  pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
  return layout;
}

}  // namespace

void CentredText(cairo_t* cr, const std::string& text, const TFont& font, const Rect& r) {
  PangoLayout* layout = TextLayout(cr, text, font, 0);
  int w = 0;
  int h = 0;
  pango_layout_get_pixel_size(layout, &w, &h);
  SetSourceColor(cr, font.Color);
  cairo_move_to(cr, r.x + (r.w - w) / 2, r.y + (r.h - h) / 2);
  pango_cairo_show_layout(cr, layout);
  g_object_unref(layout);
}

Extent TextExtent(const std::string& text, const TFont& font, int width) {
  // Measured in logical pixels, on a surface that is never drawn on.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  cairo_t* cr = cairo_create(surface);
  PangoLayout* layout = TextLayout(cr, text, font, width);
  Extent extent;
  pango_layout_get_pixel_size(layout, &extent.w, &extent.h);
  g_object_unref(layout);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return extent;
}

void TextBlock(cairo_t* cr, const std::string& text, const TFont& font, int width, int x, int y) {
  PangoLayout* layout = TextLayout(cr, text, font, width);
  SetSourceColor(cr, font.Color);
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, layout);
  g_object_unref(layout);
}
