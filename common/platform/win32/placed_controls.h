#pragma once

#include <windows.h>

#include <vector>

#include "platform/win32/graphic_control.h"
#include "rules/placement.h"
#include "rules/scaling.h"
#include "rules/scrolling.h"

// A control on a form: a child window the form moves, or a graphic control the form paints.
struct PlacedControl {
  HWND child = nullptr;
  GraphicControl* graphic = nullptr;
  RECT designed{};
  RECT rect{};  // scaled, unscrolled
};

// The controls a form holds, in creation order, which is the tab order, each with its designed
// rectangle and the one it has at the present scale. Where they show is the form's business:
// these rectangles are unscrolled.
class PlacedControls {
 public:
  void Add(HWND child, const RECT& designed);
  void Add(GraphicControl& graphic, const RECT& designed);
  // The child window or the graphic control, whichever `control` is.
  void Remove(const void* control);
  // Every control's rectangle, from its designed one.
  void Scale(const LayoutScale& scale);
  // What there is to scroll over: the right and bottom edges of the controls that show.
  Extent VisibleExtent() const;

  auto begin() const { return placed_.begin(); }
  auto end() const { return placed_.end(); }

 private:
  std::vector<PlacedControl> placed_;
};
