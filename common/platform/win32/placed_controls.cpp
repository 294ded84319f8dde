#include "platform/win32/placed_controls.h"

#include <algorithm>

namespace {

Rect ToRect(const RECT& r) {
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

RECT ToRECT(const Rect& r) {
  return {r.x, r.y, r.x + r.w, r.y + r.h};
}

}  // namespace

void PlacedControls::Add(HWND child, const RECT& designed) {
  placed_.push_back({.child = child, .designed = designed, .rect = designed});
}

void PlacedControls::Add(GraphicControl& graphic, const RECT& designed) {
  placed_.push_back({.graphic = &graphic, .designed = designed, .rect = designed});
}

void PlacedControls::Remove(const void* control) {
  std::erase_if(placed_, [&](const PlacedControl& p) {
    return p.graphic == control || static_cast<const void*>(p.child) == control;
  });
}

// Always from the designed rectangles, so that a form that moves between monitors comes back to
// exactly its design.
void PlacedControls::Scale(const LayoutScale& scale) {
  for (PlacedControl& p : placed_) p.rect = ToRECT(scale.Apply(ToRect(p.designed)));
}

// A child window hidden by its own style (the hidden fields) takes no room.
Extent PlacedControls::VisibleExtent() const {
  std::vector<Rect> visible;
  for (const PlacedControl& p : placed_) {
    if (p.child != nullptr && !(GetWindowLongPtrW(p.child, GWL_STYLE) & WS_VISIBLE)) continue;
    visible.push_back(ToRect(p.rect));
  }
  return ContentExtent(visible);
}
