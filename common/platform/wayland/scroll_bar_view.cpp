/*
 * Draws one scroll bar and turns presses, drags and wheel steps into a new start for the view. The
 * bar does not change its own value: it passes the wanted start to moved_, and the owner answers
 * through Set, which stores it and asks for the repaint. held_ remembers the pressed part from
 * press to release, and repeating_ holds the timer that repeats the step meanwhile.
 */
#include "platform/wayland/scroll_bar_view.h"

#include <algorithm>

#include "components/exceptions.h"
#include "platform/wayland/classic_look.h"

namespace {

// FLTK's delays: the first repeat after half a second, the next ones every twentieth.
constexpr std::uint32_t kFirstRepeatMs = 500;
constexpr std::uint32_t kRepeatMs = 50;

bool Repeats(ScrollBarPart part) {
  return part == ScrollBarPart::kLessArrow || part == ScrollBarPart::kMoreArrow ||
         part == ScrollBarPart::kTroughBefore || part == ScrollBarPart::kTroughAfter;
}

// An arrow's triangle as FLTK fills it: w1 is a third of the box's inside, the triangle twice
// that wide and w1 deep, its tip towards where the arrow scrolls.
void Arrow(cairo_t* cr, const Rect& box, bool horizontal, bool towardsStart) {
  const int breadth = horizontal ? box.h : box.w;
  // For a box 16 wide w1 is 4. The horizontal bar's start arrow then has its tip at (5, 7) and its
  // base at x 9, from y 3 to 11, relative to the box. The lower limit of 1 keeps a triangle in
  // very small boxes.
  const int w1 = std::max(1, (breadth - 4) / 3);
  if (horizontal) {
    const int x1 = box.x + (breadth - w1 - 1) / 2;
    const int y1 = box.y + (breadth - 2 * w1 - 1) / 2;
    if (towardsStart) {
      cairo_move_to(cr, x1, y1 + w1);
      cairo_line_to(cr, x1 + w1, y1 + 2 * w1);
      cairo_line_to(cr, x1 + w1, y1);
    } else {
      cairo_move_to(cr, x1, y1);
      cairo_line_to(cr, x1, y1 + 2 * w1);
      cairo_line_to(cr, x1 + w1, y1 + w1);
    }
  } else {
    const int x1 = box.x + (breadth - 2 * w1 - 1) / 2;
    const int y1 = box.y + (breadth - w1 - 1) / 2;
    if (towardsStart) {
      cairo_move_to(cr, x1, y1 + w1);
      cairo_line_to(cr, x1 + 2 * w1, y1 + w1);
      cairo_line_to(cr, x1 + w1, y1);
    } else {
      cairo_move_to(cr, x1, y1);
      cairo_line_to(cr, x1 + w1, y1 + w1);
      cairo_line_to(cr, x1 + 2 * w1, y1);
    }
  }
  cairo_close_path(cr);
  cairo_fill(cr);
}

}  // namespace

ScrollBarView::ScrollBarView(bool horizontal, TimerService& repeat, std::function<void(int)> moved,
                             std::function<void(const Rect&)> repaint)
    : repeat_(repeat), moved_(std::move(moved)), repaint_(std::move(repaint)) {
  bar_.horizontal = horizontal;
}

ScrollBarView::~ScrollBarView() {
  // The armed callback captures this, so the timer must not outlast the bar.
  StopRepeating();
}

void ScrollBarView::Set(const Rect& bounds, int value, int visible, int total, bool shown) {
  const ScrollBar before = bar_;
  const bool wasShown = shown_;
  bar_.bounds = bounds;
  bar_.value = value;
  bar_.visible = visible;
  bar_.total = total;
  shown_ = shown;
  // A bar hidden in mid-press may get no release of its own, and its timer would go on scrolling.
  if (!shown_) PointerReleased(false);
  const bool same = before.bounds == bar_.bounds && before.value == bar_.value &&
                    before.visible == bar_.visible && before.total == bar_.total;
  if (wasShown != shown_ || (shown_ && !same)) {
    // A bar that moved must also be cleared from its old place.
    if (before.bounds != bar_.bounds) repaint_(before.bounds);
    repaint_(bar_.bounds);
  }
}

void ScrollBarView::ScrollBy(int pixels) {
  // The furthest start leaves the last page in view: a total of 300 with 100 visible allows 0 to
  // 200. Content smaller than the view gives a range of 0.
  const int range = std::max(0, bar_.total - bar_.visible);
  const int value = std::clamp(bar_.value + pixels, 0, range);
  if (shown_ && value != bar_.value) moved_(value);
}

void ScrollBarView::Paint(cairo_t* cr, bool) {
  const ScrollBarParts parts = PartsOf(bar_);
  SetSourceFltkGrey(cr, 'N');
  PixelRect(cr, bar_.bounds.x, bar_.bounds.y, bar_.bounds.w, bar_.bounds.h);
  cairo_fill(cr);
  if (parts.thumb.w > 0 && parts.thumb.h > 0) FltkBox(cr, parts.thumb, false);
  // Without room for arrows the parts have none to draw.
  if (parts.lessArrow.w == 0) return;
  FltkBox(cr, parts.lessArrow, held_ == ScrollBarPart::kLessArrow);
  FltkBox(cr, parts.moreArrow, held_ == ScrollBarPart::kMoreArrow);
  // Filled as X fills a polygon: the pixels whose centres lie inside, none smeared.
  cairo_save(cr);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  SetSourceColor(cr, clBlack);
  Arrow(cr, parts.lessArrow, bar_.horizontal, true);
  Arrow(cr, parts.moreArrow, bar_.horizontal, false);
  cairo_restore(cr);
}

void ScrollBarView::PointerPressed(int x, int y) {
  // A part already held keeps the pointer until its release, so a further press cannot replace it
  // or its timer.
  if (held_ != ScrollBarPart::kNone) return;
  held_ = PartAt(bar_, x, y);
  if (held_ == ScrollBarPart::kThumb) {
    // The drag is measured from this point and value, not from the last move, so rounding does not
    // add up along the way.
    grabbedPointer_ = bar_.horizontal ? x : y;
    grabbedValue_ = bar_.value;
    return;
  }
  if (!Repeats(held_)) return;
  // Shows an arrow pushed in even when the view is at its end and the step moves nothing.
  repaint_(bar_.bounds);
  Step();
  try {
    repeating_ = repeat_.Arm(kFirstRepeatMs, [this] { OnFirstRepeat(); });
  } catch (const EOutOfResources&) {
    // Out of timers the press still moved the view once; holding it only does not repeat.
  }
}

void ScrollBarView::PointerMoved(int x, int y, bool) {
  if (held_ != ScrollBarPart::kThumb) return;
  const int value =
      ValueAfterDrag(bar_, grabbedValue_, (bar_.horizontal ? x : y) - grabbedPointer_);
  if (value != bar_.value) moved_(value);
}

void ScrollBarView::PointerReleased(bool) {
  // Makes the call harmless when nothing is held, as when Set hides an idle bar.
  if (held_ == ScrollBarPart::kNone) return;
  held_ = ScrollBarPart::kNone;
  StopRepeating();
  repaint_(bar_.bounds);
}

void ScrollBarView::Step() {
  // Worked out from the current value at each tick, so a repeat continues from where the last one
  // left the view and stops calling moved_ once the value no longer changes.
  const int value = ValueAfterPress(bar_, held_);
  if (value != bar_.value) moved_(value);
}

void ScrollBarView::OnFirstRepeat() {
  // The first timer goes before the faster one is armed. Otherwise its id would be overwritten in
  // repeating_ and it could no longer be disarmed.
  StopRepeating();
  Step();
  try {
    repeating_ = repeat_.Arm(kRepeatMs, [this] { Step(); });
  } catch (const EOutOfResources&) {
    // As at the press: the view has moved, and only the repeating ends.
  }
}

void ScrollBarView::StopRepeating() {
  if (repeating_) repeat_.Disarm(*repeating_);
  // Forgetting the id lets this run again, from a release and then the destructor, without
  // disarming twice.
  repeating_.reset();
}
