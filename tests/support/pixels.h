#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "geometry.h"
#include "x_properties.h"

namespace support {

// A block of pixels read back from the screen.
class Image {
 public:
  Image(Rect area, std::vector<Rgb> pixels) : area_(area), pixels_(std::move(pixels)) {}
  const Rect& Area() const { return area_; }
  // x and y relative to the block's top-left corner; a point outside the block is a fault in the
  // test, not a colour.
  Rgb At(int x, int y) const {
    if (x < 0 || y < 0 || x >= area_.w || y >= area_.h) {
      throw std::out_of_range("the point (" + std::to_string(x) + ", " + std::to_string(y) +
                              ") lies outside the image of " + std::to_string(area_.w) + "x" +
                              std::to_string(area_.h));
    }
    return pixels_[static_cast<std::size_t>(y * area_.w + x)];
  }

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
