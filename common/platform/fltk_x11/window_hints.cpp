/*
 * Replaces the window's Motif hints so that just moving and closing are offered; the FLTK overload
 * passes on the X id, which exists once the window is shown.
 */
#include "platform/fltk_x11/window_hints.h"

#include <FL/Fl_Window.H>
#include <FL/x.H>

void HintToolWindow(Fl_Window& window) {
  if (!window.shown()) return;
  HintToolWindow(fl_xid(&window));
}

void HintToolWindow(unsigned long xid) {
  // _MOTIF_WM_HINTS: which functions and decorations the window manager should offer.
  enum : long { kFunctions = 1, kDecorations = 2 };
  enum : long { kFuncMove = 4, kFuncClose = 32 };
  enum : long { kDecorBorder = 2, kDecorTitle = 8, kDecorMenu = 16 };
  long hints[5] = {kFunctions | kDecorations, kFuncMove | kFuncClose,
                   kDecorBorder | kDecorTitle | kDecorMenu, 0, 0};
  const Atom motif = XInternAtom(fl_display, "_MOTIF_WM_HINTS", False);
  // Format 32 makes Xlib read longs, even where they are 64 bits wide.
  XChangeProperty(fl_display, xid, motif, motif, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(hints), 5);
}
