#pragma once

#include <windows.h>

#include "components/form.h"
#include "platform/win32/handles.h"

// The form's font and the pixels per inch it is drawn for.

// The font at the given pixel height. Raises the layer's error when the system refuses it.
UniqueFont CreateFormFont(const TFont& font, int pixels);

// The height of "0" in the font, as the layout's designed text height is measured.
int TextHeight(HFONT font);

// The pixels per inch of the monitor the window is on, as a per-monitor DPI aware program is
// told (GetDpiForWindow, Windows 10 1607 and later); before that, the system's setting.
int WindowPixelsPerInch(HWND hwnd);

// The outer rectangle around a client rectangle, with the frame drawn for that many pixels per
// inch.
RECT OuterForClient(const RECT& client, DWORD style, DWORD exStyle, int pixelsPerInch);
