#pragma once

#include <windows.h>

#include <oleacc.h>

#include "platform/win32/handles.h"

// An MSAA object (IAccessible) for one of our windows that answers as the system's standard object
// for that window does, except where a derived class knows better. The system knows a window's
// name, state, place, focus and parent; it does not know what the form paints itself (the lamp),
// and Wine's standard object, unlike Windows', knows no push button beyond a plain client area.
//
// The object is reference counted by its clients, which may be other processes and may keep it
// past the window's end: once Detach() has been called (the window's end), it answers every call
// with CO_E_OBJNOTCONNECTED and forgets its window.
//
// Interface ids are written __uuidof(...): MinGW-w64's oleacc import library offers
// IID_IAccessible as a function's import, so a program that links it before uuid gets the bytes of
// a jump instruction for the id.
class StandardAccessible : public IAccessible, public IOleWindow {
 public:
  // Takes over one reference to `standard`, the system's object for the same window and object id.
  StandardAccessible(HWND hwnd, IAccessible* standard);
  StandardAccessible(const StandardAccessible&) = delete;
  StandardAccessible& operator=(const StandardAccessible&) = delete;

  virtual void Detach();

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  // IDispatch: not offered. MSAA's clients call IAccessible directly; late binding would need a
  // type library for answers that are ours.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*) override;

  // IAccessible: the standard object's answers.
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override;
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override;
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override;
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override;
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override;
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                        VARIANT child) override;
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override;
  HRESULT STDMETHODCALLTYPE accHitTest(LONG left, LONG top, VARIANT* child) override;
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

  // IOleWindow: the window, for WindowFromAccessibleObject.
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* hwnd) override;
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override;

 protected:
  virtual ~StandardAccessible() = default;

  // True when `child` names the object itself (CHILDID_SELF).
  static bool IsSelf(const VARIANT& child);
  // The child id `child` carries, or -1 when it carries none.
  static LONG ChildId(const VARIANT& child);
  // A BSTR of the text, or E_OUTOFMEMORY.
  static HRESULT Text(const wchar_t* text, BSTR* out);

  HWND hwnd_;
  ComRef<IAccessible> standard_;  // empty once detached

 private:
  LONG references_ = 1;
};
