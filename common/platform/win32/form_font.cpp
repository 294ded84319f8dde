/*
 * Creates and measures the form's font, and works out frame sizes at a given pixels per inch. The
 * two per-monitor functions are looked up in user32.dll on first use and kept in statics. Where
 * one is absent or fails, an older call answers instead. A refused font raises an error.
 */
#include "platform/win32/form_font.h"

#include "platform/win32/system_error.h"
#include "platform/win32/wide.h"

namespace {

// Looked up at run time: a system older than the function starts the program all the same.
template <class Function>
Function User32Function(const char* name) {
  return reinterpret_cast<Function>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

}  // namespace

UniqueFont CreateFormFont(const TFont& font, int pixels) {
  // A negative height asks for the character height; a positive one would ask for the cell height,
  // internal leading included.
  UniqueFont made(CreateFontW(-pixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                              OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                              DEFAULT_PITCH | FF_DONTCARE, Widen(font.Name).c_str()));
  if (!made) RaiseCreationFailure("the form's font");
  return made;
}

int TextHeight(HFONT font) {
  const ScreenDc dc;
  // Declared after dc, so the old font is selected back before the context is released.
  const Selection selected(dc.Get(), font);
  SIZE size{};
  GetTextExtentPoint32W(dc.Get(), L"0", 1, &size);
  return size.cy;
}

int WindowPixelsPerInch(HWND hwnd) {
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  static const auto getDpiForWindow = User32Function<GetDpiForWindowFn>("GetDpiForWindow");
  if (getDpiForWindow != nullptr) {
    if (const UINT dpi = getDpiForWindow(hwnd); dpi != 0) return static_cast<int>(dpi);
  }
  const ScreenDc dc;
  return GetDeviceCaps(dc.Get(), LOGPIXELSY);
}

RECT OuterForClient(const RECT& client, DWORD style, DWORD exStyle, int pixelsPerInch) {
  using AdjustForDpiFn = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
  static const auto adjustForDpi = User32Function<AdjustForDpiFn>("AdjustWindowRectExForDpi");
  RECT outer = client;
  if (adjustForDpi == nullptr ||
      !adjustForDpi(&outer, style, FALSE, exStyle, static_cast<UINT>(pixelsPerInch))) {
    // Starts from the client rectangle again, in case the failed call changed outer.
    outer = client;
    AdjustWindowRectEx(&outer, style, FALSE, exStyle);
  }
  return outer;
}
