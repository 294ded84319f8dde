#pragma once

#include <algorithm>
#include <ostream>
#include <string>

#include "screen.h"

namespace e2e {

// What a user knows about each program from looking at it: where things are in the client area.
struct Program {
  std::string name;  // for test names
  std::string executable;
  std::string caption;  // the form's title bar
  std::string title;    // the application's title, taken from the executable's name
  Point lamp;           // the lamp's centre
  Point run;            // the Run button's centre
  // Where the program puts its window's outer top-left corner, frame included, on a screen of
  // this size; it moves there once the window manager has said how thick the frame is.
  Point (*corner)(Size screen, Size outer);
};

// Tests take a program as a parameter by its address; ctest's names show its name instead, the
// same in every build.
inline void PrintTo(const Program* p, std::ostream* out) {
  *out << p->name;
}

inline const Program& RandomFlasher() {
  static const Program p{"Quorvel3",
                         QUORVEL3_EXECUTABLE,
                         "Random Flashing...",
                         "Quorvel3",
                         {160, 256},
                         {168, 412},
                         [](Size, Size) {
                           return Point{476, 137};
                         }};
  return p;
}

inline const Program& AlternatingFlasher() {
  static const Program p{
      "Quorvel",
      QUORVEL_EXECUTABLE,
      "Flashing...",
      "Quorvel",
      {164, 224},
      {168, 412},
      [](Size screen, Size outer) {
        return Point{std::max(0, (screen.w - outer.w) / 2), std::max(0, (screen.h - outer.h) / 2)};
      }};
  return p;
}

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kLime{0, 255, 0};
inline constexpr Rgb kGreen{0, 128, 0};
inline constexpr Rgb kRed{255, 0, 0};
// The desktop's button face, which the forms use as background: FLTK's stock grey.
inline constexpr Rgb kButtonFace{192, 192, 192};

// A scroll bar's breadth; each bar has an arrow box at either end.
inline constexpr int kScrollBar = 17;

// Corners of the random flasher's client area where a scroll bar shows its arrow box and nothing
// else is drawn: the top of the right edge and the left of the bottom edge (the Run button starts
// 32 across).
inline Rect VerticalBarCorner(Size client) {
  return {client.w - kScrollBar, 0, kScrollBar, 150};
}
inline Rect HorizontalBarCorner(Size client) {
  return {0, client.h - kScrollBar, 30, kScrollBar};
}

}  // namespace e2e
