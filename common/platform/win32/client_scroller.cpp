#include "platform/win32/client_scroller.h"

#include <algorithm>

namespace {

// How far one click on a scroll bar's arrow moves the client area.
constexpr int kScrollLine = 8;

// One bar's range, page and position as the system draws it. A bar the rule hides gets a page
// that covers its range, so that the system, which shows a bar whose range exceeds its page, keeps
// it hidden too.
void TellBar(HWND hwnd, int bar, bool shown, int extent, int view, int pos) {
  SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS};
  info.nMax = shown ? extent - 1 : 0;
  info.nPage = static_cast<UINT>(shown ? view : 1);
  info.nPos = shown ? pos : 0;
  SetScrollInfo(hwnd, bar, &info, TRUE);
  ShowScrollBar(hwnd, bar, shown);
}

}  // namespace

void ClientScroller::Fit(HWND hwnd, int extentW, int extentH) {
  if (fitting_) return;
  fitting_ = true;
  // The client area as it is without the bars the window shows now: the rule decides afresh.
  RECT client{};
  GetClientRect(hwnd, &client);
  const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
  clientW_ = client.right + ((style & WS_VSCROLL) != 0 ? GetSystemMetrics(SM_CXVSCROLL) : 0);
  clientH_ = client.bottom + ((style & WS_HSCROLL) != 0 ? GetSystemMetrics(SM_CYHSCROLL) : 0);
  extentW_ = extentW;
  extentH_ = extentH;
  // The rule takes one breadth for both bars; the system's are the same unless a user set them
  // apart, and then the wider keeps the view clear of either.
  barBreadth_ = std::max(GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL));
  const int x = view_.x;
  const int y = view_.y;
  view_ = ScrollFor(clientW_, clientH_, extentW_, extentH_, barBreadth_, x, y);
  TellBar(hwnd, SB_HORZ, view_.horizontal, extentW_, view_.viewW, view_.x);
  TellBar(hwnd, SB_VERT, view_.vertical, extentH_, view_.viewH, view_.y);
  if (view_.x != x || view_.y != y) moved_();
  fitting_ = false;
}

void ClientScroller::ScrollTo(HWND hwnd, int x, int y) {
  const ScrollView view = ScrollFor(clientW_, clientH_, extentW_, extentH_, barBreadth_, x, y);
  const bool changed = view.x != view_.x || view.y != view_.y;
  view_ = view;
  SCROLLINFO h{sizeof h, SIF_POS};
  h.nPos = view_.x;
  SetScrollInfo(hwnd, SB_HORZ, &h, TRUE);
  SCROLLINFO v{sizeof v, SIF_POS};
  v.nPos = view_.y;
  SetScrollInfo(hwnd, SB_VERT, &v, TRUE);
  if (changed) moved_();
}

void ClientScroller::OnScroll(HWND hwnd, int bar, WORD request) {
  SCROLLINFO info{sizeof info, SIF_TRACKPOS};
  GetScrollInfo(hwnd, bar, &info);
  const bool horizontal = bar == SB_HORZ;
  int pos = horizontal ? view_.x : view_.y;
  const int page = horizontal ? view_.viewW : view_.viewH;
  switch (request) {
    case SB_LINEUP:
      pos -= kScrollLine;
      break;
    case SB_LINEDOWN:
      pos += kScrollLine;
      break;
    case SB_PAGEUP:
      pos -= page;
      break;
    case SB_PAGEDOWN:
      pos += page;
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      pos = info.nTrackPos;
      break;
    case SB_TOP:
      pos = 0;
      break;
    case SB_BOTTOM:
      pos = horizontal ? view_.maxX : view_.maxY;
      break;
    default:
      return;
  }
  // The rule keeps the position within the content.
  if (horizontal) {
    ScrollTo(hwnd, pos, view_.y);
  } else {
    ScrollTo(hwnd, view_.x, pos);
  }
}
