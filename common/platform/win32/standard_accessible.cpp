/*
 * Answers accessibility clients for one window by passing each IAccessible call, arguments
 * unchanged, to the system's standard object held in standard_. That field doubles as the
 * connection state: Detach() empties it, and from then on every forwarded call fails before it
 * reaches a standard object. Lifetime is separate from connection, since the object deletes itself
 * only when Release() brings the count to zero, which may be long after Detach(). The static
 * helpers at the end serve derived classes that give answers of their own.
 */
#include "platform/win32/standard_accessible.h"

StandardAccessible::StandardAccessible(HWND hwnd, IAccessible* standard)
    : hwnd_(hwnd), standard_(standard) {}

// The caller must hold a reference of its own across this call: disconnecting drops the references
// held for remote clients, and if those were the last, the object would be deleted before the
// fields below are cleared. In-process clients keep their direct pointers and meet the emptied
// standard_ instead.
void StandardAccessible::Detach() {
  // Remote clients' proxies are cut off too, so none of them calls in again.
  CoDisconnectObject(static_cast<IAccessible*>(this), 0);
  standard_.Reset();
  hwnd_ = nullptr;
}

HRESULT StandardAccessible::QueryInterface(REFIID riid, void** object) {
  if (object == nullptr) return E_POINTER;
  // Both bases derive from IUnknown, so a direct cast to it would be ambiguous. Going through
  // IAccessible each time also gives the one IUnknown pointer that COM compares to tell whether
  // two interfaces belong to the same object.
  if (riid == __uuidof(IUnknown) || riid == __uuidof(IDispatch) || riid == __uuidof(IAccessible)) {
    *object = static_cast<IAccessible*>(this);
  } else if (riid == __uuidof(IOleWindow)) {
    *object = static_cast<IOleWindow*>(this);
  } else {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

ULONG StandardAccessible::AddRef() {
  return static_cast<ULONG>(InterlockedIncrement(&references_));
}

ULONG StandardAccessible::Release() {
  // The count is taken from the decrement's own result: another thread may change references_
  // straight afterwards, and after the delete the field no longer exists.
  const LONG left = InterlockedDecrement(&references_);
  if (left == 0) delete this;
  return static_cast<ULONG>(left);
}

HRESULT StandardAccessible::GetTypeInfoCount(UINT* count) {
  if (count == nullptr) return E_POINTER;
  *count = 0;
  return S_OK;
}

HRESULT StandardAccessible::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  // Cleared even on failure, so a caller that releases whatever it got back does not release a
  // stray pointer.
  if (info != nullptr) *info = nullptr;
  return E_NOTIMPL;
}

HRESULT StandardAccessible::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
  return E_NOTIMPL;
}

HRESULT StandardAccessible::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*) {
  return E_NOTIMPL;
}

// Every call goes to the standard object while the window lives.
#define QUORVEL_FORWARD(call)                  \
  if (!standard_) return CO_E_OBJNOTCONNECTED; \
  return standard_->call

// After Detach() the out-parameters of the forwarded calls are left unwritten, so only the result
// code tells.
HRESULT StandardAccessible::get_accParent(IDispatch** parent) {
  QUORVEL_FORWARD(get_accParent(parent));
}
HRESULT StandardAccessible::get_accChildCount(LONG* count) {
  QUORVEL_FORWARD(get_accChildCount(count));
}
HRESULT StandardAccessible::get_accChild(VARIANT child, IDispatch** object) {
  QUORVEL_FORWARD(get_accChild(child, object));
}
HRESULT StandardAccessible::get_accName(VARIANT child, BSTR* name) {
  QUORVEL_FORWARD(get_accName(child, name));
}
HRESULT StandardAccessible::get_accValue(VARIANT child, BSTR* value) {
  QUORVEL_FORWARD(get_accValue(child, value));
}
HRESULT StandardAccessible::get_accDescription(VARIANT child, BSTR* description) {
  QUORVEL_FORWARD(get_accDescription(child, description));
}
HRESULT StandardAccessible::get_accRole(VARIANT child, VARIANT* role) {
  QUORVEL_FORWARD(get_accRole(child, role));
}
HRESULT StandardAccessible::get_accState(VARIANT child, VARIANT* state) {
  QUORVEL_FORWARD(get_accState(child, state));
}
HRESULT StandardAccessible::get_accHelp(VARIANT child, BSTR* help) {
  QUORVEL_FORWARD(get_accHelp(child, help));
}
HRESULT StandardAccessible::get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) {
  QUORVEL_FORWARD(get_accHelpTopic(file, child, topic));
}
HRESULT StandardAccessible::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
  QUORVEL_FORWARD(get_accKeyboardShortcut(child, shortcut));
}
HRESULT StandardAccessible::get_accFocus(VARIANT* child) {
  QUORVEL_FORWARD(get_accFocus(child));
}
HRESULT StandardAccessible::get_accSelection(VARIANT* children) {
  QUORVEL_FORWARD(get_accSelection(children));
}
HRESULT StandardAccessible::get_accDefaultAction(VARIANT child, BSTR* action) {
  QUORVEL_FORWARD(get_accDefaultAction(child, action));
}
HRESULT StandardAccessible::accSelect(LONG flags, VARIANT child) {
  QUORVEL_FORWARD(accSelect(flags, child));
}
HRESULT StandardAccessible::accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                        VARIANT child) {
  QUORVEL_FORWARD(accLocation(left, top, width, height, child));
}
HRESULT StandardAccessible::accNavigate(LONG direction, VARIANT start, VARIANT* end) {
  QUORVEL_FORWARD(accNavigate(direction, start, end));
}
HRESULT StandardAccessible::accHitTest(LONG left, LONG top, VARIANT* child) {
  QUORVEL_FORWARD(accHitTest(left, top, child));
}
HRESULT StandardAccessible::accDoDefaultAction(VARIANT child) {
  QUORVEL_FORWARD(accDoDefaultAction(child));
}
HRESULT StandardAccessible::put_accName(VARIANT child, BSTR name) {
  QUORVEL_FORWARD(put_accName(child, name));
}
HRESULT StandardAccessible::put_accValue(VARIANT child, BSTR value) {
  QUORVEL_FORWARD(put_accValue(child, value));
}

#undef QUORVEL_FORWARD

HRESULT StandardAccessible::GetWindow(HWND* hwnd) {
  // Answered from hwnd_ without asking standard_; after Detach() the caller gets a null handle
  // along with the error.
  if (hwnd == nullptr) return E_POINTER;
  *hwnd = hwnd_;
  return hwnd_ != nullptr ? S_OK : CO_E_OBJNOTCONNECTED;
}

HRESULT StandardAccessible::ContextSensitiveHelp(BOOL) {
  return E_NOTIMPL;
}

bool StandardAccessible::IsSelf(const VARIANT& child) {
  return ChildId(child) == CHILDID_SELF;
}

// A VT_I4 of 2 gives 2, while a VT_BSTR or VT_DISPATCH gives -1, which IsSelf() takes as not the
// object itself.
LONG StandardAccessible::ChildId(const VARIANT& child) {
  if (child.vt == VT_I4) return child.lVal;
  if (child.vt == VT_INT) return child.intVal;
  // A client that names no child (VT_EMPTY) means the object itself.
  if (child.vt == VT_EMPTY) return CHILDID_SELF;
  return -1;
}

// The caller owns the string and frees it with SysFreeString. An empty text still allocates and
// succeeds, but a null one makes SysAllocString return null, which is reported as E_OUTOFMEMORY.
HRESULT StandardAccessible::Text(const wchar_t* text, BSTR* out) {
  if (out == nullptr) return E_POINTER;
  *out = SysAllocString(text);
  return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}
