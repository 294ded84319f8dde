/*
 * Asks the system whether the class exists before registering it, since registering the same name
 * twice fails.
 */
#include "platform/win32/window_class.h"

#include "platform/win32/system_error.h"

void RegisterWindowClass(const WNDCLASSEXW& wc) {
  WNDCLASSEXW registered{sizeof registered};
  if (GetClassInfoExW(wc.hInstance, wc.lpszClassName, &registered)) return;
  if (RegisterClassExW(&wc) == 0) RaiseCreationFailure("a window class");
}
