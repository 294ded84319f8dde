#pragma once

// The pixels per inch the layout is scaled to. Desktops (GNOME, KDE, Xfce, MATE) scale by setting
// Xft.dpi among the resources on the root window rather than by changing the X screen's size, so
// that setting comes first; then the X screen's own figure; then the 96 the layout was drawn at.
// A monitor's physical size is never a source: under Xwayland it is whatever the compositor
// reports, and the compositor scales X windows itself.

#include <optional>
#include <string>

// The figures a person can have meant; outside them a figure is a mistake or a made-up screen
// size (Xwayland's 25.4), and the next source is asked.
inline constexpr int kFewestPixelsPerInch = 48;
inline constexpr int kMostPixelsPerInch = 480;

// setting: the Xft.dpi resource's text, where the resources set it. screenFigure: the X screen's
// pixels per inch from its size in millimetres, 0 where that is unknown.
int PixelsPerInch(const std::optional<std::string>& setting, double screenFigure);
