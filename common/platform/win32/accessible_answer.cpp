#include "platform/win32/accessible_answer.h"

#include <new>

// Clients that still hold the object find it detached; this answer holds it no more.
AccessibleAnswer::~AccessibleAnswer() {
  if (object_) object_->Detach();
  object_.Reset();
  if (comStarted_) CoUninitialize();
}

std::optional<LRESULT> AccessibleAnswer::Answer(HWND hwnd, WPARAM wp, LPARAM lp) {
  // The object id arrives as a 32-bit value in a wider parameter.
  if (static_cast<DWORD>(lp) != static_cast<DWORD>(OBJID_CLIENT)) return std::nullopt;
  if (!object_) {
    if (!comStarted_) {
      const HRESULT started = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
      comStarted_ = SUCCEEDED(started);
      // A thread that someone made multithreaded still serves objects.
      if (!comStarted_ && started != RPC_E_CHANGED_MODE) return std::nullopt;
    }
    ComRef<IAccessible> standard;
    if (FAILED(CreateStdAccessibleObject(hwnd, OBJID_CLIENT, __uuidof(IAccessible),
                                         reinterpret_cast<void**>(standard.Receive())))) {
      return std::nullopt;
    }
    try {
      object_ = ComRef<StandardAccessible>(make_(hwnd, standard.Get()));
    } catch (const std::bad_alloc&) {
      return std::nullopt;
    }
    standard.Take();  // the object holds it now
  }
  return LresultFromObject(__uuidof(IAccessible), wp, static_cast<IAccessible*>(object_.Get()));
}
