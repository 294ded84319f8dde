/*
 * Plain value types for colours, points, sizes and rectangles, which start at zero, compare member
 * by member with no tolerance and print as short text.
 */
#pragma once

#include <ostream>

namespace support {

// What a test reads off the screen and where: every tier and tool compares the same values.

struct Rgb {
  int r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "rgb(" << c.r << "," << c.g << "," << c.b << ")";
  }
};

struct Point {
  int x = 0, y = 0;
  friend bool operator==(const Point&, const Point&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Point& p) {
    return out << "(" << p.x << "," << p.y << ")";
  }
};

struct Size {
  int w = 0, h = 0;
  friend bool operator==(const Size&, const Size&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Size& s) {
    return out << s.w << "x" << s.h;
  }
};

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  Point TopLeft() const { return {x, y}; }
  Size Extent() const { return {w, h}; }
  friend bool operator==(const Rect&, const Rect&) = default;
  // The size comes first and the origin after it, so a 30x20 block at (5,7) prints as 30x20+5+7.
  // The plus signs are fixed: an x of -5 prints as +-5.
  friend std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << r.w << "x" << r.h << "+" << r.x << "+" << r.y;
  }
};

}  // namespace support
