#pragma once

#include <vector>

#include "geometry.h"
#include "x_properties.h"

namespace support {

// A block of pixels read back from the screen.
class Image {
 public:
  Image(Rect area, std::vector<Rgb> pixels) : area_(area), pixels_(std::move(pixels)) {}
  const Rect& Area() const { return area_; }
  // x and y relative to the block's top-left corner.
  Rgb At(int x, int y) const { return pixels_[static_cast<std::size_t>(y * area_.w + x)]; }

 private:
  Rect area_;
  std::vector<Rgb> pixels_;
};

// What the screen shows in the area, in root coordinates, as the X server has drawn it. An area
// the server cannot read back (off the screen) comes back as rgb(-1,-1,-1), which matches no
// colour.
Image Grab(XConnection x, const Rect& area);

// What the window itself holds in the area, relative to the window, whatever covers it and
// wherever a compositor shows it. Under Xwayland no image of the root shows the windows, but each
// window keeps its own pixels.
Image GrabWindow(XConnection x, WindowId window, const Rect& area);

// Whether every pixel of the area (relative to the image) has this colour.
bool Uniform(const Image& image, const Rect& area, Rgb colour);

}  // namespace support
