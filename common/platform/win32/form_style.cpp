/*
 * Turns a form's border style into window style bits, and reads the show command the program was
 * started with.
 */
#include "platform/win32/form_style.h"

DWORD StyleOf(const TForm::Design& design) {
  if (design.BorderStyle == bsToolWindow)
    return WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  return WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
}

DWORD ExStyleOf(const TForm::Design& design) {
  return design.BorderStyle == bsToolWindow ? WS_EX_TOOLWINDOW : 0;
}

int StartupShowCommand() {
  STARTUPINFOW info{sizeof info};
  GetStartupInfoW(&info);
  // Without the flag, wShowWindow holds nothing to go by.
  return (info.dwFlags & STARTF_USESHOWWINDOW) != 0 ? info.wShowWindow : SW_SHOWNORMAL;
}
