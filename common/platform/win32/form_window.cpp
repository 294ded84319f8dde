#include "platform/win32/form_window.h"

#include <algorithm>

#include "platform/win32/application_window.h"
#include "platform/win32/colors.h"
#include "platform/win32/wide.h"
#include "rules/placement.h"
#include "rules/scaling.h"
#include "rules/scrolling.h"

namespace {

constexpr wchar_t kClassName[] = L"QuorvelForm";
// How far one click on a scroll bar's arrow moves the client area.
constexpr int kScrollLine = 8;

DWORD StyleOf(const TForm::Design& design) {
  if (design.BorderStyle == bsToolWindow)
    return WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  return WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
}

DWORD ExStyleOf(const TForm::Design& design) {
  return design.BorderStyle == bsToolWindow ? WS_EX_TOOLWINDOW : 0;
}

HFONT CreateFormFont(const TFont& font, int pixels) {
  return CreateFontW(-pixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, Widen(font.Name).c_str());
}

// The height of "0" in the font, as the layout's designed text height is measured.
int TextHeight(HFONT font) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint32W(dc, L"0", 1, &size);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return size.cy;
}

int ScreenPixelsPerInch() {
  HDC dc = GetDC(nullptr);
  const int ppi = GetDeviceCaps(dc, LOGPIXELSY);
  ReleaseDC(nullptr, dc);
  return ppi;
}

// The launcher's show command for the main window (start /max, a shortcut's "Run: Minimized").
int StartupShowCommand() {
  STARTUPINFOW info{sizeof info};
  GetStartupInfoW(&info);
  return (info.dwFlags & STARTF_USESHOWWINDOW) != 0 ? info.wShowWindow : SW_SHOWNORMAL;
}

}  // namespace

FormWindow::FormWindow(TForm& form, ApplicationWindow& application)
    : form_(form), application_(application) {
  static const ATOM registered = [] {
    WNDCLASSEXW wc{sizeof wc};
    wc.lpfnWndProc = &FormWindow::Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kClassName;
    return RegisterClassExW(&wc);
  }();
  (void)registered;
  hwnd_ = CreateWindowExW(0, kClassName, L"", StyleOf(design_), CW_USEDEFAULT, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, application_.Handle(), nullptr,
                          GetModuleHandleW(nullptr), this);
  font_ = CreateFormFont(design_.Font, design_.Font.Pixels());
  application_.Adopt(hwnd_);
}

FormWindow::~FormWindow() {
  application_.Forget(hwnd_);
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
  DestroyWindow(hwnd_);
  DeleteObject(font_);
}

void FormWindow::Apply(const TForm::Design& design) {
  design_ = design;
  SetWindowLongPtrW(hwnd_, GWL_STYLE, static_cast<LONG_PTR>(StyleOf(design)));
  SetWindowLongPtrW(hwnd_, GWL_EXSTYLE, static_cast<LONG_PTR>(ExStyleOf(design)));
  SetWindowTextW(hwnd_, Widen(design.Caption).c_str());
  DeleteObject(font_);
  font_ = CreateFormFont(design.Font, design.Font.Pixels());
  // The designed outer rectangle, or the frame grown around the designed client area.
  const DesignedSize size =
      DesignedSizeOf(design.Width, design.Height, design.ClientWidth, design.ClientHeight);
  RECT r{design.Left, design.Top, design.Left + size.w, design.Top + size.h};
  if (size.client) {
    AdjustWindowRectEx(&r, StyleOf(design), FALSE, ExStyleOf(design));
    OffsetRect(&r, design.Left - r.left, design.Top - r.top);
  }
  SetWindowPos(hwnd_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void FormWindow::Realize() {
  ScaleToScreen();
  if (design_.Position == poDesktopCenter) {
    // Centred on the whole desktop, all monitors together, from the primary screen's origin.
    RECT client{};
    GetClientRect(hwnd_, &client);
    RECT outer = client;
    AdjustWindowRectEx(&outer, StyleOf(design_), FALSE, ExStyleOf(design_));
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

void FormWindow::ScaleToScreen() {
  const std::optional<int> pixels =
      ScreenFontPixels(design_.Font.Pixels(), design_.PixelsPerInch, ScreenPixelsPerInch());
  if (!pixels) return;

  // The face's own height at the designed size stands for the designed text height, as on Linux:
  // only a change of the font moves anything.
  HFONT scaled = CreateFormFont(design_.Font, *pixels);
  const LayoutScale scale = ScaleFor(TextHeight(scaled), TextHeight(font_));
  DeleteObject(font_);
  font_ = scaled;
  for (Placed& p : placed_) {
    if (p.child != nullptr) SendMessageW(p.child, WM_SETFONT, reinterpret_cast<WPARAM>(font_), 0);
    if (scale.Identity()) continue;
    const Rect r = scale.Apply(
        Rect{p.rect.left, p.rect.top, p.rect.right - p.rect.left, p.rect.bottom - p.rect.top});
    p.rect = {r.x, r.y, r.x + r.w, r.y + r.h};
    if (p.child != nullptr) {
      MoveWindow(p.child, p.rect.left, p.rect.top, p.rect.right - p.rect.left,
                 p.rect.bottom - p.rect.top, FALSE);
    }
  }
  const DesignedSize size =
      DesignedSizeOf(design_.Width, design_.Height, design_.ClientWidth, design_.ClientHeight);
  if (!scale.Identity() && size.client) {
    RECT r{0, 0, scale.Apply(size.w), scale.Apply(size.h)};
    AdjustWindowRectEx(&r, StyleOf(design_), FALSE, ExStyleOf(design_));
    SetWindowPos(hwnd_, nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
  }
}

void FormWindow::ShowAsMain(const std::string& title) {
  application_.SetTitle(title);
  application_.ShowMain(hwnd_, StartupShowCommand());
}

void FormWindow::Add(HWND child, const RECT& designed) {
  placed_.push_back({.child = child, .rect = designed});
  SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font_), 0);
}

void FormWindow::Add(GraphicControl& graphic, const RECT& designed) {
  placed_.push_back({.graphic = &graphic, .rect = designed});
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

RECT FormWindow::OnScreen(const RECT& r) const {
  return {r.left - scrollX_, r.top - scrollY_, r.right - scrollX_, r.bottom - scrollY_};
}

void FormWindow::Paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd_, &ps);
  const RECT& area = ps.rcPaint;
  const int w = area.right - area.left;
  const int h = area.bottom - area.top;
  if (w > 0 && h > 0) {
    // Drawn off screen, then copied in one go.
    HDC buffer = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, w, h);
    HGDIOBJ oldBitmap = SelectObject(buffer, bitmap);
    SetViewportOrgEx(buffer, -area.left, -area.top, nullptr);
    HBRUSH background = CreateSolidBrush(ToColorRef(design_.Color));
    FillRect(buffer, &area, background);
    DeleteObject(background);
    for (const Placed& p : placed_) {
      if (p.graphic == nullptr) continue;
      const RECT r = OnScreen(p.rect);
      RECT overlap;
      if (IntersectRect(&overlap, &r, &area)) p.graphic->Paint(buffer, r);
    }
    SetViewportOrgEx(buffer, 0, 0, nullptr);
    BitBlt(dc, area.left, area.top, w, h, buffer, 0, 0, SRCCOPY);
    SelectObject(buffer, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(buffer);
  }
  EndPaint(hwnd_, &ps);
}

// The scroll bars show while the client area is smaller than the controls' extent: the right and
// bottom edges of the outermost visible control.
void FormWindow::UpdateScrollBars() {
  if (!Scrolls() || updatingScrollBars_) return;
  updatingScrollBars_ = true;
  std::vector<Rect> visible;
  for (const Placed& p : placed_) {
    if (p.child != nullptr && !(GetWindowLongPtrW(p.child, GWL_STYLE) & WS_VISIBLE)) continue;
    visible.push_back(
        {p.rect.left, p.rect.top, p.rect.right - p.rect.left, p.rect.bottom - p.rect.top});
  }
  const Extent extent = ContentExtent(visible);
  const int extentW = extent.w;
  const int extentH = extent.h;
  // Showing one bar narrows the client area, which may call for the other: twice settles it.
  for (int pass = 0; pass < 2; ++pass) {
    RECT client{};
    GetClientRect(hwnd_, &client);
    SCROLLINFO h{sizeof h, SIF_RANGE | SIF_PAGE, 0, extentW - 1, static_cast<UINT>(client.right)};
    SCROLLINFO v{sizeof v, SIF_RANGE | SIF_PAGE, 0, extentH - 1, static_cast<UINT>(client.bottom)};
    SetScrollInfo(hwnd_, SB_HORZ, &h, TRUE);
    SetScrollInfo(hwnd_, SB_VERT, &v, TRUE);
  }
  // The system has taken the bars out of the client area already.
  RECT client{};
  GetClientRect(hwnd_, &client);
  const ScrollView view =
      ScrollFor(client.right, client.bottom, extentW, extentH, 0, scrollX_, scrollY_);
  ScrollTo(view.x, view.y);
  updatingScrollBars_ = false;
}

void FormWindow::ScrollTo(int x, int y) {
  const int dx = scrollX_ - x;
  const int dy = scrollY_ - y;
  scrollX_ = x;
  scrollY_ = y;
  SCROLLINFO h{sizeof h, SIF_POS};
  h.nPos = x;
  SetScrollInfo(hwnd_, SB_HORZ, &h, TRUE);
  SCROLLINFO v{sizeof v, SIF_POS};
  v.nPos = y;
  SetScrollInfo(hwnd_, SB_VERT, &v, TRUE);
  if (dx == 0 && dy == 0) return;
  // The child windows are moved by hand rather than by ScrollWindowEx, which moves only what
  // shows: a form scrolled while hidden or minimised would leave them behind.
  for (const Placed& p : placed_) {
    if (p.child == nullptr) continue;
    const RECT r = OnScreen(p.rect);
    SetWindowPos(p.child, nullptr, r.left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  InvalidateRect(hwnd_, nullptr, FALSE);
}

void FormWindow::OnScroll(int bar, WORD request) {
  SCROLLINFO info{sizeof info, SIF_ALL};
  GetScrollInfo(hwnd_, bar, &info);
  int pos = info.nPos;
  switch (request) {
    case SB_LINEUP:
      pos -= kScrollLine;
      break;
    case SB_LINEDOWN:
      pos += kScrollLine;
      break;
    case SB_PAGEUP:
      pos -= static_cast<int>(info.nPage);
      break;
    case SB_PAGEDOWN:
      pos += static_cast<int>(info.nPage);
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      pos = info.nTrackPos;
      break;
    case SB_TOP:
      pos = info.nMin;
      break;
    case SB_BOTTOM:
      pos = info.nMax;
      break;
    default:
      return;
  }
  pos = std::clamp(pos, 0, std::max(0, info.nMax - static_cast<int>(info.nPage) + 1));
  if (bar == SB_HORZ) {
    ScrollTo(pos, scrollY_);
  } else {
    ScrollTo(scrollX_, pos);
  }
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
      OnScroll(SB_HORZ, LOWORD(wp));
      return 0;
    case WM_VSCROLL:
      OnScroll(SB_VERT, LOWORD(wp));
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
    default:
      break;
  }
  return DefWindowProcW(hwnd_, msg, wp, lp);
}

FormWindow& WindowOf(const TForm& form) {
  return static_cast<FormWindow&>(form.View());
}
