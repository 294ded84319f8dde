#pragma once

// One scroll bar of the classic kind, as the X11 backend's FLTK bars draw and work it: a square
// arrow box at either end, and between them the trough, in which the thumb's length shows how much
// of the range is in view and its place where the view stands. A bar too short for both arrows
// and a thumb of its own breadth is all trough.

#include "rules/placement.h"

struct ScrollBar {
  Rect bounds;
  bool horizontal = false;
  int value = 0;    // where the view starts, 0 to total - visible
  int visible = 0;  // how much of the range is in view
  int total = 0;    // the whole range
};

enum class ScrollBarPart { kNone, kLessArrow, kMoreArrow, kTroughBefore, kTroughAfter, kThumb };

struct ScrollBarParts {
  Rect lessArrow, moreArrow;  // empty on a bar too short for them
  Rect trough, thumb;
};

// How far one click on an arrow, or one notch of the wheel, moves the view.
inline constexpr int kScrollLine = 16;

ScrollBarParts PartsOf(const ScrollBar& bar);
ScrollBarPart PartAt(const ScrollBar& bar, int x, int y);
// Where a press on the part moves the view, once and at every repeat while it is held: a line for
// an arrow, a page (what is in view, but at least a line) for the trough. Kept in the range.
int ValueAfterPress(const ScrollBar& bar, ScrollBarPart part);
// Where the thumb, grabbed when the view stood at grabbedAt, puts the view once dragged by
// `pixels` along the bar. Kept in the range.
int ValueAfterDrag(const ScrollBar& bar, int grabbedAt, int pixels);
