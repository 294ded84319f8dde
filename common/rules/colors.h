#pragma once

#include <cstdint>

// A colour as the form designer stores it: red in the low byte, then green, then blue. A value
// whose top byte is 0xFF is not a colour but the index of a colour in the desktop's scheme, and is
// only turned into red, green and blue when something is painted with it.
using TColor = std::uint32_t;

// The desktop scheme's entries the programs use, by their index in it.
enum SchemeIndex : std::uint8_t {
  kSchemeWindowText = 8,
  kSchemeBtnFace = 15,
};

constexpr TColor SchemeColor(SchemeIndex index) {
  return 0xFF000000u | index;
}

inline constexpr TColor clBlack = 0x00000000;
inline constexpr TColor clRed = 0x000000FF;
inline constexpr TColor clLime = 0x0000FF00;
inline constexpr TColor clGreen = 0x00008000;
inline constexpr TColor clWhite = 0x00FFFFFF;
inline constexpr TColor clBtnFace = SchemeColor(kSchemeBtnFace);
inline constexpr TColor clWindowText = SchemeColor(kSchemeWindowText);

constexpr bool IsSystemColor(TColor c) {
  return (c >> 24) == 0xFF;
}

// A system colour's index in the desktop's scheme.
constexpr std::uint8_t SchemeIndexOf(TColor system) {
  return static_cast<std::uint8_t>(system & 0xFF);
}

// A plain colour's red, green and blue, each 0..255.
struct ColorChannels {
  std::uint8_t red, green, blue;
  friend constexpr bool operator==(const ColorChannels&, const ColorChannels&) = default;
};

constexpr ColorChannels ChannelsOf(TColor plain) {
  return {static_cast<std::uint8_t>(plain & 0xFF), static_cast<std::uint8_t>((plain >> 8) & 0xFF),
          static_cast<std::uint8_t>((plain >> 16) & 0xFF)};
}
