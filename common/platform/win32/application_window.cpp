#include "platform/win32/application_window.h"

#include "platform/win32/wide.h"

namespace {

constexpr wchar_t kClassName[] = L"QuorvelApplication";

}  // namespace

HICON ProgramIcon(int size) {
  auto* icon = static_cast<HICON>(
      LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON, size, size, LR_SHARED));
  return icon != nullptr ? icon : LoadIconW(nullptr, IDI_APPLICATION);
}

ApplicationWindow::ApplicationWindow() {
  static const ATOM registered = [] {
    WNDCLASSEXW wc{sizeof wc};
    wc.lpfnWndProc = &ApplicationWindow::Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hIcon = ProgramIcon(GetSystemMetrics(SM_CXICON));
    wc.hIconSm = ProgramIcon(GetSystemMetrics(SM_CXSMICON));
    wc.lpszClassName = kClassName;
    return RegisterClassExW(&wc);
  }();
  (void)registered;
  // A captioned popup: listed on the task bar with a system menu, but never a frame on screen.
  hwnd_ = CreateWindowExW(0, kClassName, L"", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                          0, 0, 0, 0, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

ApplicationWindow::~ApplicationWindow() {
  DestroyWindow(hwnd_);
}

void ApplicationWindow::SetTitle(const std::string& title) {
  SetWindowTextW(hwnd_, Widen(title).c_str());
}

void ApplicationWindow::ShowMain(HWND form, int showCommand) {
  main_ = form;
  switch (showCommand) {
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
      mainWaiting_ = true;
      ShowWindow(hwnd_, SW_SHOWMINNOACTIVE);
      return;
    case SW_SHOWMAXIMIZED:
      ShowWindow(hwnd_, SW_SHOWNA);
      ShowWindow(form, SW_SHOWMAXIMIZED);
      return;
    default:
      ShowWindow(hwnd_, SW_SHOWNA);
      ShowWindow(form, SW_SHOWNORMAL);
      return;
  }
}

void ApplicationWindow::Minimise() {
  ShowWindow(hwnd_, SW_MINIMIZE);
}

LRESULT CALLBACK ApplicationWindow::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* self = reinterpret_cast<ApplicationWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  switch (msg) {
    case WM_SIZE:
      // Restored from the task bar: the main form comes back (Windows shows the forms it hid when
      // it minimised their owner, but not a form that was never shown).
      if (self != nullptr && wp == SIZE_RESTORED && self->mainWaiting_) {
        self->mainWaiting_ = false;
        ShowWindow(self->main_, SW_SHOWNORMAL);
      }
      break;
    case WM_CLOSE:
      // Closing the program from its task bar button closes the main form, which ends it.
      if (self != nullptr && self->main_ != nullptr) {
        PostMessageW(self->main_, WM_CLOSE, 0, 0);
        return 0;
      }
      break;
    default:
      break;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}
