#pragma once

#include <FL/Fl_Group.H>
#include <FL/Fl_Scrollbar.H>

// A form's client area: the components, and scroll bars that show only while the area is smaller
// than the visible components need (see rules/scrolling.h). FLTK's own Fl_Scroll measures every
// child, hidden ones too, scrolls between the children's outer edges rather than from the origin,
// and keeps a scrolled view when the area grows again, so a form's components would stay shifted.
class ScrollBox : public Fl_Group {
 public:
  explicit ScrollBox(int barBreadth);

  // Adds a control's widget ahead of the bars, which are drawn over the controls and get the
  // mouse first.
  void Add(Fl_Widget& control);
  // Off for a form without AutoScroll: the components are then simply cut at the edges.
  void SetScrolls(bool scrolls);
  // Works out the bars and the view again: after a resize, and after the components moved.
  void Layout();

  Fl_Scrollbar& HorizontalBar() { return horizontal_; }
  Fl_Scrollbar& VerticalBar() { return vertical_; }
  bool IsBar(const Fl_Widget* w) const { return w == &horizontal_ || w == &vertical_; }

  void resize(int x, int y, int w, int h) override;

 protected:
  void draw() override;

 private:
  void ScrollTo(int x, int y);
  static void OnBar(Fl_Widget* bar, void* box);

  Fl_Scrollbar horizontal_;
  Fl_Scrollbar vertical_;
  int barBreadth_;
  bool scrolls_ = true;
  int scrollX_ = 0, scrollY_ = 0;
};
