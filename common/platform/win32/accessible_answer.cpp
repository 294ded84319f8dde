#include "platform/win32/accessible_answer.h"

#include <new>

AccessibleAnswer::~AccessibleAnswer() {
  if (object_ != nullptr) {
    object_->Detach();
    object_->Release();
  }
  if (comStarted_) CoUninitialize();
}

std::optional<LRESULT> AccessibleAnswer::Answer(HWND hwnd, WPARAM wp, LPARAM lp) {
  // The object id arrives as a 32-bit value in a wider parameter.
  if (static_cast<DWORD>(lp) != static_cast<DWORD>(OBJID_CLIENT)) return std::nullopt;
  if (object_ == nullptr) {
    if (!comStarted_) {
      const HRESULT started = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
      comStarted_ = SUCCEEDED(started);
      // A thread that someone made multithreaded still serves objects.
      if (!comStarted_ && started != RPC_E_CHANGED_MODE) return std::nullopt;
    }
    IAccessible* standard = nullptr;
    if (FAILED(CreateStdAccessibleObject(hwnd, OBJID_CLIENT, __uuidof(IAccessible),
                                         reinterpret_cast<void**>(&standard)))) {
      return std::nullopt;
    }
    try {
      object_ = make_(hwnd, standard);
    } catch (const std::bad_alloc&) {
      standard->Release();
      return std::nullopt;
    }
  }
  return LresultFromObject(__uuidof(IAccessible), wp, static_cast<IAccessible*>(object_));
}
