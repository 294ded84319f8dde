#include "platform/win32/button_accessible.h"

HRESULT ButtonAccessible::get_accRole(VARIANT child, VARIANT* role) {
  if (role == nullptr) return E_POINTER;
  if (!IsSelf(child)) return StandardAccessible::get_accRole(child, role);
  role->vt = VT_I4;
  role->lVal = ROLE_SYSTEM_PUSHBUTTON;
  return S_OK;
}

HRESULT ButtonAccessible::get_accDefaultAction(VARIANT child, BSTR* action) {
  if (!IsSelf(child)) return StandardAccessible::get_accDefaultAction(child, action);
  return Text(L"Press", action);
}

// The press is posted, as a click would be queued: the caller (often another process, waiting on
// this call) gets its answer at once, and the press runs in the loop like any other, where a
// handler's failure opens its box without holding the caller.
HRESULT ButtonAccessible::accDoDefaultAction(VARIANT child) {
  if (!IsSelf(child)) return StandardAccessible::accDoDefaultAction(child);
  if (hwnd_ == nullptr) return CO_E_OBJNOTCONNECTED;
  if (!IsWindowEnabled(hwnd_)) return E_FAIL;  // nothing presses a disabled button
  return PostMessageW(hwnd_, BM_CLICK, 0, 0) ? S_OK : E_FAIL;
}
