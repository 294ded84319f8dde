#pragma once

#include <cstdint>

// A colour as the form designer stores it: red in the low byte, then green, then blue. A value
// whose top byte is 0xFF is not a colour but the index of a colour in the desktop's scheme, and is
// only turned into red, green and blue when something is painted with it.
using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x00000000;
inline constexpr TColor clRed = 0x000000FF;
inline constexpr TColor clLime = 0x0000FF00;
inline constexpr TColor clGreen = 0x00008000;
inline constexpr TColor clBtnFace = 0xFF00000F;
inline constexpr TColor clWindowText = 0xFF000008;

constexpr bool IsSystemColor(TColor c) {
  return (c >> 24) == 0xFF;
}
