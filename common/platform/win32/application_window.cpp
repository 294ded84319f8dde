#include "platform/win32/application_window.h"

#include "platform/win32/system_error.h"
#include "platform/win32/wide.h"
#include "platform/win32/window_class.h"

namespace {

constexpr wchar_t kClassName[] = L"QuorvelApplication";
// Posted to itself: activation is handed on once the activation that brought it is complete.
constexpr UINT kHandOver = WM_APP + 1;

}  // namespace

HICON ProgramIcon(int size) {
  auto* icon = static_cast<HICON>(
      LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON, size, size, LR_SHARED));
  return icon != nullptr ? icon : LoadIconW(nullptr, IDI_APPLICATION);
}

ApplicationWindow::ApplicationWindow() {
  WNDCLASSEXW wc{sizeof wc};
  wc.lpfnWndProc = &ApplicationWindow::Proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hIcon = ProgramIcon(GetSystemMetrics(SM_CXICON));
  wc.hIconSm = ProgramIcon(GetSystemMetrics(SM_CXSMICON));
  wc.lpszClassName = kClassName;
  RegisterWindowClass(wc);
  // A captioned popup: listed on the task bar with a system menu, but never a frame on screen.
  hwnd_ = CreateWindowExW(0, kClassName, L"", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                          0, 0, 0, 0, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (hwnd_ == nullptr) RaiseCreationFailure("the application's window");
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

ApplicationWindow::~ApplicationWindow() {
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
  DestroyWindow(hwnd_);
}

void ApplicationWindow::SetTitle(const std::string& title) {
  SetWindowTextW(hwnd_, Widen(title).c_str());
}

void ApplicationWindow::Forget(HWND form) {
  std::erase(forms_, form);
  std::erase(hidden_, form);
  if (main_ == form) main_ = nullptr;
}

void ApplicationWindow::ShowMain(HWND form, int showCommand) {
  main_ = form;
  switch (showCommand) {
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
      // Never shown yet: it is shown when the application is restored.
      hidden_ = {form};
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

// The forms are hidden explicitly: a system that leaves an owned window on screen when its owner
// is minimised (Wine does) would leave the form there.
void ApplicationWindow::Minimised() {
  for (HWND form : forms_) {
    if (IsWindowVisible(form)) {
      hidden_.push_back(form);
      ShowWindow(form, SW_HIDE);
    }
  }
}

void ApplicationWindow::Restored() {
  const std::vector<HWND> forms = std::move(hidden_);
  hidden_.clear();
  for (HWND form : forms) ShowWindow(form, SW_SHOWNA);
  HandOverActivation();
}

void ApplicationWindow::HandOverActivation() {
  if (main_ == nullptr || !IsWindowVisible(main_) || !IsWindowEnabled(main_)) return;
  if (IsIconic(hwnd_)) return;
  SetForegroundWindow(main_);
  SetActiveWindow(main_);
}

LRESULT CALLBACK ApplicationWindow::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* self = reinterpret_cast<ApplicationWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(hwnd, msg, wp, lp);
  switch (msg) {
    case WM_SIZE:
      if (wp == SIZE_MINIMIZED) self->Minimised();
      if (wp == SIZE_RESTORED && !self->hidden_.empty()) self->Restored();
      break;
    case WM_ACTIVATE:
      // The application window has nothing to type into: the main form takes the activation.
      if (LOWORD(wp) != WA_INACTIVE && !HIWORD(wp)) PostMessageW(hwnd, kHandOver, 0, 0);
      break;
    case kHandOver:
      if (GetActiveWindow() == hwnd) self->HandOverActivation();
      return 0;
    case WM_CLOSE:
      // Closing the program from its task bar button closes the main form, which ends it.
      if (self->main_ != nullptr) {
        PostMessageW(self->main_, WM_CLOSE, 0, 0);
        return 0;
      }
      break;
    default:
      break;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}
