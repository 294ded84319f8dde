/*
 * Scrolls by moving the child widgets themselves: a component's position is its unscrolled place
 * less scrollX_ and scrollY_. Layout adds the offsets back to measure the content, has ScrollFor
 * settle the view and the bars, and moves the components through ScrollTo, as OnBar does when a
 * bar is worked. ScrollTo alone changes the offsets, so they stay in step with the positions.
 */
#include "platform/fltk_x11/scroll_box.h"

#include <FL/fl_draw.H>

#include <vector>

#include "rules/scrolling.h"

ScrollBox::ScrollBox(int barBreadth)
    : Fl_Group(0, 0, 1, 1),
      horizontal_(0, 0, 1, 1),
      vertical_(0, 0, 1, 1),
      barBreadth_(barBreadth) {
  // Fl_Group's constructor made this the current group, so both bars have already added themselves
  // as its children.
  horizontal_.type(FL_HORIZONTAL);
  for (Fl_Scrollbar* bar : {&horizontal_, &vertical_}) {
    bar->callback(&ScrollBox::OnBar, this);
    // The classic form's bars are worked by the mouse; the keyboard focus stays on the controls.
    bar->clear_visible_focus();
    bar->hide();
  }
}

void ScrollBox::Add(Fl_Widget& control) {
  insert(control, find(&horizontal_));
}

void ScrollBox::SetScrolls(bool scrolls) {
  scrolls_ = scrolls;
  Layout();
}

void ScrollBox::resize(int x, int y, int w, int h) {
  // Taken first, since Fl_Widget::resize overwrites the old position.
  const int dx = x - this->x();
  const int dy = y - this->y();
  Fl_Widget::resize(x, y, w, h);  // the components keep their size: resizing never rescales them
  for (int i = 0; i < children(); ++i) {
    Fl_Widget* c = child(i);
    if (!IsBar(c)) c->position(c->x() + dx, c->y() + dy);
  }
  Layout();
}

void ScrollBox::Layout() {
  // The visible components where they stand with the view unscrolled.
  std::vector<Rect> visible;
  for (int i = 0; scrolls_ && i < children(); ++i) {
    const Fl_Widget* c = child(i);
    if (IsBar(c) || !c->visible()) continue;
    // With the box at x 10 and scrollX_ 30, a child now at 0 gives 0 - 10 + 30 = 20.
    visible.push_back({c->x() - x() + scrollX_, c->y() - y() + scrollY_, c->w(), c->h()});
  }
  const Extent content = ContentExtent(visible);
  const ScrollView v = ScrollFor(w(), h(), content.w, content.h, barBreadth_, scrollX_, scrollY_);
  ScrollTo(v.x, v.y);

  horizontal_.resize(x(), y() + h() - barBreadth_, v.viewW, barBreadth_);
  // Setting a bar's value runs no callback, so this does not come back through OnBar.
  horizontal_.value(v.x, v.viewW, 0, content.w);
  vertical_.resize(x() + w() - barBreadth_, y(), barBreadth_, v.viewH);
  vertical_.value(v.y, v.viewH, 0, content.h);
  if (v.horizontal) {
    horizontal_.show();
  } else {
    horizontal_.hide();
  }
  if (v.vertical) {
    vertical_.show();
  } else {
    vertical_.hide();
  }
  redraw();
}

void ScrollBox::ScrollTo(int x, int y) {
  // Old less new: going from 0 to 30 gives -30, which shifts the components left.
  const int dx = scrollX_ - x;
  const int dy = scrollY_ - y;
  if (dx == 0 && dy == 0) return;
  scrollX_ = x;
  scrollY_ = y;
  for (int i = 0; i < children(); ++i) {
    Fl_Widget* c = child(i);
    if (!IsBar(c)) c->position(c->x() + dx, c->y() + dy);
  }
  redraw();
}

void ScrollBox::OnBar(Fl_Widget* bar, void* data) {
  auto* box = static_cast<ScrollBox*>(data);
  const int value = static_cast<int>(static_cast<Fl_Scrollbar*>(bar)->value());
  if (bar == &box->horizontal_) {
    box->ScrollTo(value, box->scrollY_);
  } else {
    box->ScrollTo(box->scrollX_, value);
  }
}

void ScrollBox::draw() {
  const int viewW = w() - (vertical_.visible() ? barBreadth_ : 0);
  const int viewH = h() - (horizontal_.visible() ? barBreadth_ : 0);
  // Child damage alone repaints just the children that ask for it; any other bit repaints
  // everything, background included.
  const bool all = (damage() & ~FL_DAMAGE_CHILD) != 0;
  if (all) draw_box(box(), x(), y(), w(), h(), color());
  // Components are cut at the bars, which are drawn over them.
  fl_push_clip(x(), y(), viewW, viewH);
  for (int i = 0; i < children(); ++i) {
    Fl_Widget& c = *child(i);
    if (IsBar(&c)) continue;
    if (all) {
      draw_child(c);
      draw_outside_label(c);
    } else {
      update_child(c);
    }
  }
  fl_pop_clip();
  if (all) {
    draw_child(horizontal_);
    draw_child(vertical_);
    if (horizontal_.visible() && vertical_.visible()) {
      fl_color(color());
      // Neither bar covers the corner where the two meet.
      fl_rectf(x() + viewW, y() + viewH, barBreadth_, barBreadth_);
    }
  } else {
    update_child(horizontal_);
    update_child(vertical_);
  }
}
