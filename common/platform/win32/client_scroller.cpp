#include "platform/win32/client_scroller.h"

#include <algorithm>

#include "rules/scrolling.h"

namespace {

// How far one click on a scroll bar's arrow moves the client area.
constexpr int kScrollLine = 8;

}  // namespace

void ClientScroller::Fit(HWND hwnd, int extentW, int extentH) {
  if (fitting_) return;
  fitting_ = true;
  // Showing one bar narrows the client area, which may call for the other: twice settles it.
  for (int pass = 0; pass < 2; ++pass) {
    RECT client{};
    GetClientRect(hwnd, &client);
    SCROLLINFO h{sizeof h, SIF_RANGE | SIF_PAGE, 0, extentW - 1, static_cast<UINT>(client.right)};
    SCROLLINFO v{sizeof v, SIF_RANGE | SIF_PAGE, 0, extentH - 1, static_cast<UINT>(client.bottom)};
    SetScrollInfo(hwnd, SB_HORZ, &h, TRUE);
    SetScrollInfo(hwnd, SB_VERT, &v, TRUE);
  }
  // The system has taken the bars out of the client area already.
  RECT client{};
  GetClientRect(hwnd, &client);
  const ScrollView view = ScrollFor(client.right, client.bottom, extentW, extentH, 0, x_, y_);
  ScrollTo(hwnd, view.x, view.y);
  fitting_ = false;
}

void ClientScroller::ScrollTo(HWND hwnd, int x, int y) {
  const bool changed = x != x_ || y != y_;
  x_ = x;
  y_ = y;
  SCROLLINFO h{sizeof h, SIF_POS};
  h.nPos = x;
  SetScrollInfo(hwnd, SB_HORZ, &h, TRUE);
  SCROLLINFO v{sizeof v, SIF_POS};
  v.nPos = y;
  SetScrollInfo(hwnd, SB_VERT, &v, TRUE);
  if (changed) moved_();
}

void ClientScroller::OnScroll(HWND hwnd, int bar, WORD request) {
  SCROLLINFO info{sizeof info, SIF_ALL};
  GetScrollInfo(hwnd, bar, &info);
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
    ScrollTo(hwnd, pos, y_);
  } else {
    ScrollTo(hwnd, x_, pos);
  }
}
