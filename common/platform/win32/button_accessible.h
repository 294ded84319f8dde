#pragma once

#include "platform/win32/standard_accessible.h"

// The Run button as MSAA tells it: the standard object of its window (name, state, focus, place),
// a push button whose default action presses it. Windows' standard object says as much of any
// BS_PUSHBUTTON; Wine's knows only a client area, so the button says it itself.
class ButtonAccessible final : public StandardAccessible {
 public:
  using StandardAccessible::StandardAccessible;

  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
};
