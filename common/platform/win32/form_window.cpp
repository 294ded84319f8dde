// A form's window: its creation and end, and the dispatch of its messages to the jobs that are
// done in the other form_*.cpp files (design and placement, scale, paint, scrolling, focus,
// accessibility).
#include "platform/win32/form_window.h"

#include <exception>

#include "components/application.h"
#include "platform/win32/application_window.h"
#include "platform/win32/form_font.h"
#include "platform/win32/form_style.h"
#include "platform/win32/system_error.h"
#include "platform/win32/window_class.h"

namespace {

constexpr wchar_t kClassName[] = L"QuorvelForm";
// Posted to the form when an announcement held back is due.
constexpr UINT kAnnouncementDue = WM_APP + 1;

}  // namespace

FormWindow::FormWindow(TForm& form, ApplicationWindow& application)
    : form_(form), application_(application) {
  WNDCLASSEXW wc{sizeof wc};
  wc.lpfnWndProc = &FormWindow::Proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hIcon = ProgramIcon(GetSystemMetrics(SM_CXICON));
  wc.hIconSm = ProgramIcon(GetSystemMetrics(SM_CXSMICON));
  wc.lpszClassName = kClassName;
  RegisterWindowClass(wc);
  font_ = CreateFormFont(design_.Font, design_.Font.Pixels());
  hwnd_ = CreateWindowExW(0, kClassName, L"", StyleOf(design_), CW_USEDEFAULT, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, application_.Handle(), nullptr,
                          GetModuleHandleW(nullptr), this);
  if (hwnd_ == nullptr) RaiseCreationFailure("the form's window");
  announcer_.emplace(hwnd_, kAnnouncementDue);
  application_.Adopt(hwnd_);
}

FormWindow::~FormWindow() {
  application_.Forget(hwnd_);
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
  DestroyWindow(hwnd_);
}

void FormWindow::ShowAsMain(const std::string& title) {
  application_.SetTitle(title);
  application_.ShowMain(hwnd_, StartupShowCommand());
}

void FormWindow::Add(HWND child, const RECT& designed) {
  placed_.Add(child, designed);
  SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), 0);
}

void FormWindow::Add(GraphicControl& graphic, const RECT& designed) {
  placed_.Add(graphic, designed);
  Invalidate(graphic);
}

void FormWindow::Remove(const void* control) {
  placed_.Remove(control);
}

LRESULT CALLBACK FormWindow::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* self = static_cast<FormWindow*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
    self->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(hwnd, msg, wp, lp);
  return self->Handle(msg, wp, lp);
}

LRESULT FormWindow::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND:
      return 1;  // the paint pass fills the background itself
    case WM_PAINT:
      Paint();
      return 0;
    case WM_SIZE:
      UpdateScrollBars();
      break;
    case WM_HSCROLL:
      scroller_.OnScroll(hwnd_, SB_HORZ, LOWORD(wp));
      return 0;
    case WM_VSCROLL:
      scroller_.OnScroll(hwnd_, SB_VERT, LOWORD(wp));
      return 0;
    case WM_ACTIVATE:
      if (OnActivate(wp)) return 0;
      break;
    case WM_SETFOCUS:
      FocusFirstControl();
      return 0;
    case WM_COMMAND:
      if (lp != 0) {
        auto* control = reinterpret_cast<ChildControl*>(
            GetWindowLongPtrW(reinterpret_cast<HWND>(lp), GWLP_USERDATA));
        if (control != nullptr) control->Command(HIWORD(wp));
        return 0;
      }
      break;
    case WM_SYSCOMMAND:
      // A form minimises the application, which hides the forms it owns; the task bar
      // button restores them together.
      if ((wp & 0xFFF0) == SC_MINIMIZE) {
        application_.Minimise();
        return 0;
      }
      break;
    case WM_CLOSE:
      form_.Close();
      return 0;
    case kAnnouncementDue:
      announcer_->Wake();
      return 0;
    case WM_GETOBJECT:
      if (const std::optional<LRESULT> answer = accessible_.Answer(hwnd_, wp, lp)) return *answer;
      break;
    case WM_DPICHANGED: {
      const RECT suggested = *reinterpret_cast<const RECT*>(lp);
      // A font the system refuses here is reported as any error of the running program is.
      try {
        OnDpiChanged(HIWORD(wp), suggested);
      } catch (const std::exception& e) {
        form_.Application().HandleException(e);
      }
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcW(hwnd_, msg, wp, lp);
}

FormWindow& WindowOf(const TForm& form) {
  return static_cast<FormWindow&>(form.View());
}
