#pragma once

// The desktop as a whole, as this program's X display shows it.

// The pixels per inch the desktop user has chosen: the desktop's Xft.dpi resource on the root
// window where it sets a plausible one, the X screen's own figure where that is plausible, 96
// otherwise.
int DesktopPixelsPerInch();

// The size of the whole desktop, all monitors together.
void DesktopSize(int& w, int& h);
