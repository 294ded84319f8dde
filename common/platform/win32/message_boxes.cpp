#include "platform/win32/message_boxes.h"

#include <thread>

#include "platform/win32/wide.h"

namespace {

constexpr wchar_t kClassName[] = L"QuorvelBoxNotices";
constexpr UINT kBoxClosed = WM_APP + 1;
constexpr UINT kStopBox = MB_OK | MB_ICONSTOP;

}  // namespace

Win32MessageBoxes::Win32MessageBoxes(std::function<HWND()> owner) : owner_(std::move(owner)) {}

Win32MessageBoxes::~Win32MessageBoxes() {
  // A box still up goes with the process; its thread's notice then finds no window.
  if (notices_ != nullptr) DestroyWindow(notices_);
}

void Win32MessageBoxes::ShowError(const std::string& caption, const std::string& text) {
  if (notices_ == nullptr) {
    static const ATOM registered = [] {
      WNDCLASSEXW wc{sizeof wc};
      wc.lpfnWndProc = &Win32MessageBoxes::Proc;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.lpszClassName = kClassName;
      return RegisterClassExW(&wc);
    }();
    (void)registered;
    notices_ = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(notices_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ++open_;
  HWND owner = owner_ ? owner_() : nullptr;
  std::thread([notices = notices_, owner, caption = Widen(caption), text = Widen(text)] {
    MessageBoxW(owner, text.c_str(), caption.c_str(), kStopBox);
    PostMessageW(notices, kBoxClosed, 0, reinterpret_cast<LPARAM>(owner));
  }).detach();
}

void Win32MessageBoxes::ShowErrorAndWait(const std::string& caption, const std::string& text) {
  MessageBoxW(nullptr, Widen(text).c_str(), Widen(caption).c_str(), kStopBox | MB_TASKMODAL);
}

void Win32MessageBoxes::Closed(HWND owner) {
  --open_;
  // The box that closed gave its owner back; another one still up takes it again.
  if (open_ > 0 && owner != nullptr) EnableWindow(owner, FALSE);
}

LRESULT CALLBACK Win32MessageBoxes::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* self = reinterpret_cast<Win32MessageBoxes*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (msg == kBoxClosed && self != nullptr) {
    self->Closed(reinterpret_cast<HWND>(lp));
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}
