/*
 * Copies a rectangle of a drawable from the X server in one request and converts it, row by row,
 * to the order Image::At indexes. Grab and GrabWindow differ only in the drawable, which sets the
 * origin of the area. A null image still yields w * h entries, so At stays within the vector.
 */
#include "pixels.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace support {

namespace {

// Scales a channel to 0..255: mask 0xf800 gives shift 11 and max 31, so a field of 16 becomes 16 *
// 255 / 31 = 131. A zero mask has no set bit for the loop to find.
int Channel(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1) == 0) ++shift;
  const unsigned long max = mask >> shift;
  return static_cast<int>(((pixel & mask) >> shift) * 255 / max);
}

Image GrabFrom(XConnection x, WindowId drawable, const Rect& area) {
  std::vector<Rgb> pixels;
  const auto count = static_cast<std::size_t>(area.w) * static_cast<std::size_t>(area.h);
  XImage* image = XGetImage(x, drawable, area.x, area.y, static_cast<unsigned>(area.w),
                            static_cast<unsigned>(area.h), AllPlanes, ZPixmap);
  if (image == nullptr) return {area, std::vector<Rgb>(count, Rgb{-1, -1, -1})};
  pixels.reserve(count);
  for (int y = 0; y < area.h; ++y) {
    for (int xx = 0; xx < area.w; ++xx) {
      const unsigned long p = XGetPixel(image, xx, y);
      pixels.push_back({Channel(p, image->red_mask), Channel(p, image->green_mask),
                        Channel(p, image->blue_mask)});
    }
  }
  XDestroyImage(image);
  return {area, std::move(pixels)};
}

}  // namespace

Image Grab(XConnection x, const Rect& area) {
  return GrabFrom(x, RootOf(x), area);
}

Image GrabWindow(XConnection x, WindowId window, const Rect& area) {
  return GrabFrom(x, window, area);
}

// An empty area counts as uniform.
bool Uniform(const Image& image, const Rect& area, Rgb colour) {
  for (int y = area.y; y < area.y + area.h; ++y) {
    for (int x = area.x; x < area.x + area.w; ++x) {
      if (image.At(x, y) != colour) return false;
    }
  }
  return true;
}

}  // namespace support
