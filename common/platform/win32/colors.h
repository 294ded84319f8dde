#pragma once

#include <windows.h>

#include "rules/colors.h"

// A designed colour as GDI paints it. A plain TColor is already laid out as a COLORREF (red in the
// low byte); a system colour is looked up in the desktop's scheme now, so a changed scheme shows
// at the next paint.
inline COLORREF ToColorRef(TColor color) {
  return IsSystemColor(color) ? GetSysColor(SchemeIndexOf(color)) : color;
}
