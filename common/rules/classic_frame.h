#pragma once

// A window's client size where the compositor, not the program, decides the frame (Wayland): a
// form designed by its outer size gets the client area that size leaves inside the classic
// desktop's frame at 96 pixels per inch, which is where the layout inside was drawn to fit. A form
// designed by its client size keeps it.

struct ClientSize {
  int w = 0, h = 0;
  friend bool operator==(const ClientSize&, const ClientSize&) = default;
};

// The classic frame's figures at 96 pixels per inch: a sizeable window has a 4-pixel sizing border
// all round and a 19-pixel caption under the top one; a fixed tool window a 3-pixel border and the
// small 16-pixel caption.
inline constexpr int kClassicSizingBorder = 4;
inline constexpr int kClassicCaption = 19;
inline constexpr int kClassicFixedBorder = 3;
inline constexpr int kClassicSmallCaption = 16;

// Never less than one pixel either way, however small the outer size.
ClientSize ClientOnClassicFrame(int width, int height, int clientWidth, int clientHeight,
                                bool sizeable);
