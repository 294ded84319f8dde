#include "platform/win32/form_window.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "components/application.h"
#include "platform/win32/application_window.h"
#include "platform/win32/colors.h"
#include "platform/win32/form_font.h"
#include "platform/win32/system_error.h"
#include "platform/win32/wide.h"
#include "platform/win32/window_class.h"
#include "rules/placement.h"
#include "rules/scaling.h"
#include "rules/scrolling.h"

namespace {

constexpr wchar_t kClassName[] = L"QuorvelForm";
// Posted to the form when an announcement held back is due.
constexpr UINT kAnnouncementDue = WM_APP + 1;

DWORD StyleOf(const TForm::Design& design) {
  if (design.BorderStyle == bsToolWindow)
    return WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  return WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
}

DWORD ExStyleOf(const TForm::Design& design) {
  return design.BorderStyle == bsToolWindow ? WS_EX_TOOLWINDOW : 0;
}

// The launcher's show command for the main window (start /max, a shortcut's "Run: Minimized").
int StartupShowCommand() {
  STARTUPINFOW info{sizeof info};
  GetStartupInfoW(&info);
  return (info.dwFlags & STARTF_USESHOWWINDOW) != 0 ? info.wShowWindow : SW_SHOWNORMAL;
}

Rect ToRect(const RECT& r) {
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

RECT ToRECT(const Rect& r) {
  return {r.x, r.y, r.x + r.w, r.y + r.h};
}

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

void FormWindow::Apply(const TForm::Design& design) {
  UniqueFont font = CreateFormFont(design.Font, design.Font.Pixels());
  design_ = design;
  SetFont(std::move(font));
  designedTextHeight_ = TextHeight(font_.get());
  SetWindowLongPtrW(hwnd_, GWL_STYLE, static_cast<LONG_PTR>(StyleOf(design)));
  SetWindowLongPtrW(hwnd_, GWL_EXSTYLE, static_cast<LONG_PTR>(ExStyleOf(design)));
  SetWindowTextW(hwnd_, Widen(design.Caption).c_str());
  // The designed outer rectangle, or the frame grown around the designed client area.
  const DesignedSize size =
      DesignedSizeOf(design.Width, design.Height, design.ClientWidth, design.ClientHeight);
  RECT r{design.Left, design.Top, design.Left + size.w, design.Top + size.h};
  if (size.client) {
    r = OuterForClient({0, 0, size.w, size.h}, StyleOf(design), ExStyleOf(design),
                       WindowPixelsPerInch(hwnd_));
    OffsetRect(&r, design.Left - r.left, design.Top - r.top);
  }
  SetWindowPos(hwnd_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// The controls take the new font before the old one is deleted: a control must never be left
// writing in a deleted font.
void FormWindow::SetFont(UniqueFont font) {
  const UniqueFont old = std::exchange(font_, std::move(font));
  for (const Placed& p : placed_) {
    if (p.child != nullptr)
      SendMessageW(p.child, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), TRUE);
  }
}

void FormWindow::Realize() {
  const LayoutScale scale = ScaleTo(WindowPixelsPerInch(hwnd_));
  const DesignedSize size =
      DesignedSizeOf(design_.Width, design_.Height, design_.ClientWidth, design_.ClientHeight);
  if (size.client && !scale.Identity()) {
    const RECT outer = OuterForClient({0, 0, scale.Apply(size.w), scale.Apply(size.h)},
                                      StyleOf(design_), ExStyleOf(design_), pixelsPerInch_);
    SetWindowPos(hwnd_, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
  }
  if (design_.Position == poDesktopCenter) {
    // Centred on the whole desktop, all monitors together, from the primary screen's origin.
    RECT client{};
    GetClientRect(hwnd_, &client);
    const RECT outer = OuterForClient(client, StyleOf(design_), ExStyleOf(design_), pixelsPerInch_);
    const FrameExtents frame{-outer.left, outer.right - client.right, -outer.top,
                             outer.bottom - client.bottom};
    const Rect r =
        ClientCentred(GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN),
                      client.right, client.bottom, frame);
    SetWindowPos(hwnd_, nullptr, r.x - frame.left, r.y - frame.top, 0, 0,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
  }
  UpdateScrollBars();
}

// The layout is designed at design_.PixelsPerInch. At another setting the font grows with it and,
// if that changes the height of "0", every control's edges grow with that height; the designed
// client size too, when the design gives one. The face's own height at the designed size stands
// for the designed text height, as on Linux. Always from the designed values, so that a form that
// moves between monitors comes back to exactly its design. Returns the layout's scale.
LayoutScale FormWindow::ScaleTo(int pixelsPerInch) {
  const int designedPixels = design_.Font.Pixels();
  const std::optional<int> pixels =
      ScreenFontPixels(designedPixels, design_.PixelsPerInch, pixelsPerInch);
  UniqueFont font = CreateFormFont(design_.Font, pixels.value_or(designedPixels));
  const LayoutScale scale =
      pixels ? ScaleFor(TextHeight(font.get()), designedTextHeight_) : LayoutScale{};
  pixelsPerInch_ = pixelsPerInch;
  SetFont(std::move(font));
  for (Placed& p : placed_) {
    p.rect = ToRECT(scale.Apply(ToRect(p.designed)));
    if (p.child != nullptr) {
      const RECT r = OnScreen(p.rect);
      MoveWindow(p.child, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    }
  }
  InvalidateRect(hwnd_, nullptr, FALSE);
  return scale;
}

// The system has moved the form to a monitor of another setting (or the user changed it) and
// suggests the outer rectangle for it there. The controls are laid out afresh for the new
// setting by the same rule as at creation.
void FormWindow::OnDpiChanged(int pixelsPerInch, const RECT& suggested) {
  ScaleTo(pixelsPerInch);
  SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  UpdateScrollBars();
}

void FormWindow::ShowAsMain(const std::string& title) {
  application_.SetTitle(title);
  application_.ShowMain(hwnd_, StartupShowCommand());
}

void FormWindow::Add(HWND child, const RECT& designed) {
  placed_.push_back({.child = child, .designed = designed, .rect = designed});
  SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), 0);
}

void FormWindow::Add(GraphicControl& graphic, const RECT& designed) {
  placed_.push_back({.graphic = &graphic, .designed = designed, .rect = designed});
  Invalidate(graphic);
}

void FormWindow::Remove(const void* control) {
  std::erase_if(placed_, [&](const Placed& p) {
    return p.graphic == control || static_cast<const void*>(p.child) == control;
  });
}

void FormWindow::Invalidate(const GraphicControl& graphic) {
  for (const Placed& p : placed_) {
    if (p.graphic != &graphic) continue;
    const RECT r = OnScreen(p.rect);
    // No erase: the paint pass draws background and control together, so the lamp never shows
    // the form's colour in between.
    InvalidateRect(hwnd_, &r, FALSE);
  }
}

// Only a form on screen is heard: the colours its creation sets, or those it takes while
// minimised, are read with the rest once it is shown, and cost no wake-up before that.
void FormWindow::Announce(const GraphicControl& graphic) {
  if (!IsWindowVisible(hwnd_)) return;
  std::size_t index = 0;
  for (const Placed& p : placed_) {
    if (p.graphic == nullptr || !p.graphic->Describe()) continue;
    if (p.graphic == &graphic) {
      announcer_->Changed(FormAccessible::ElementChildId(hwnd_, index));
      return;
    }
    ++index;
  }
}

std::vector<PlacedElement> FormWindow::AccessibleElements() const {
  std::vector<PlacedElement> elements;
  for (const Placed& p : placed_) {
    if (p.graphic == nullptr) continue;
    if (std::optional<ElementDescription> description = p.graphic->Describe()) {
      RECT r = OnScreen(p.rect);
      MapWindowPoints(hwnd_, nullptr, reinterpret_cast<POINT*>(&r), 2);
      elements.push_back({std::move(*description), r});
    }
  }
  return elements;
}

RECT FormWindow::OnScreen(const RECT& r) const {
  const int x = scroller_.X();
  const int y = scroller_.Y();
  return {r.left - x, r.top - y, r.right - x, r.bottom - y};
}

// The background and the graphic controls over it, drawn off screen and copied in one go, so the
// lamp never shows the form's colour in between. Should the system have no memory for the
// off-screen bitmap, they are drawn straight onto the window instead.
void FormWindow::Paint() {
  const PaintDc dc(hwnd_);
  const RECT& area = dc.Area();
  const int w = area.right - area.left;
  const int h = area.bottom - area.top;
  if (w <= 0 || h <= 0) return;
  const MemoryDc buffer(CreateCompatibleDC(dc.Get()));
  const UniqueBitmap bitmap(buffer ? CreateCompatibleBitmap(dc.Get(), w, h) : nullptr);
  if (!bitmap) {
    PaintArea(dc.Get(), area);
    return;
  }
  const Selection selected(buffer.get(), bitmap.get());
  SetViewportOrgEx(buffer.get(), -area.left, -area.top, nullptr);
  PaintArea(buffer.get(), area);
  SetViewportOrgEx(buffer.get(), 0, 0, nullptr);
  BitBlt(dc.Get(), area.left, area.top, w, h, buffer.get(), 0, 0, SRCCOPY);
}

void FormWindow::PaintArea(HDC dc, const RECT& area) const {
  // The device context's own brush: nothing to create, so nothing the system can refuse.
  {
    const Selection brush(dc, GetStockObject(DC_BRUSH));
    SetDCBrushColor(dc, ToColorRef(design_.Color));
    PatBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, PATCOPY);
  }
  for (const Placed& p : placed_) {
    if (p.graphic == nullptr) continue;
    const RECT r = OnScreen(p.rect);
    RECT overlap;
    if (IntersectRect(&overlap, &r, &area)) p.graphic->Paint(dc, r);
  }
}

// The scroll bars show while the client area is smaller than the controls' extent: the right and
// bottom edges of the outermost visible control.
void FormWindow::UpdateScrollBars() {
  if (!Scrolls()) return;
  std::vector<Rect> visible;
  for (const Placed& p : placed_) {
    if (p.child != nullptr && !(GetWindowLongPtrW(p.child, GWL_STYLE) & WS_VISIBLE)) continue;
    visible.push_back(ToRect(p.rect));
  }
  const Extent extent = ContentExtent(visible);
  scroller_.Fit(hwnd_, extent.w, extent.h);
}

// The child windows are moved by hand rather than by ScrollWindowEx, which moves only what shows:
// a form scrolled while hidden or minimised would leave them behind.
void FormWindow::Scrolled() {
  for (const Placed& p : placed_) {
    if (p.child == nullptr) continue;
    const RECT r = OnScreen(p.rect);
    SetWindowPos(p.child, nullptr, r.left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  InvalidateRect(hwnd_, nullptr, FALSE);
}

// The first control in tab order that can take the focus gets it when the form is first
// activated; later it is the one that last had it.
void FormWindow::FocusFirstControl() {
  if (focus_ != nullptr && IsWindow(focus_) && IsWindowVisible(focus_) && IsWindowEnabled(focus_)) {
    SetFocus(focus_);
    return;
  }
  for (const Placed& p : placed_) {
    if (p.child == nullptr) continue;
    const LONG_PTR style = GetWindowLongPtrW(p.child, GWL_STYLE);
    if ((style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED)) {
      SetFocus(p.child);
      return;
    }
  }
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
      if (LOWORD(wp) == WA_INACTIVE) {
        HWND focused = GetFocus();
        if (focused != nullptr && IsChild(hwnd_, focused)) focus_ = focused;
      } else if (!HIWORD(wp)) {  // not while minimised
        FocusFirstControl();
        return 0;
      }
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
