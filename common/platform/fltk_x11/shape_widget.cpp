/*
 * Paints a shape from its brush's current colour and passes that colour on to the accessibility
 * object, which the destructor tells to drop the widget. That object must therefore outlive the
 * widget.
 */
#include "platform/fltk_x11/shape_widget.h"

#include <FL/fl_draw.H>

#include "platform/fltk_x11/fl_colors.h"
#include "rules/circle.h"

ShapeWidget::ShapeWidget(const TShape& shape, const TShape::Design& design,
                         Accessibility& accessibility)
    : Fl_Widget(design.Left, design.Top, design.Width, design.Height),
      shape_(shape),
      accessibility_(accessibility) {
  box(FL_NO_BOX);
}

ShapeWidget::~ShapeWidget() {
  accessibility_.Remove(*this);
}

void ShapeWidget::Repaint() {
  redraw();
  accessibility_.LampColor(*this, shape_.Brush.Color());
}

void ShapeWidget::draw() {
  const Fl_Color fill = ToFlColor(shape_.Brush.Color());
  const Fl_Color pen = ToFlColor(clBlack);
  if (shape_.Shape() == stCircle) {
    // The square's offset is relative to the widget, hence x() and y() are added below.
    const Square s = CircleBounds(w(), h());
    if (s.size <= 0) return;
    fl_color(fill);
    fl_pie(x() + s.x, y() + s.y, s.size, s.size, 0, 360);
    fl_color(pen);
    fl_arc(x() + s.x, y() + s.y, s.size, s.size, 0, 360);
  } else {
    fl_rectf(x(), y(), w(), h(), fill);
    fl_rect(x(), y(), w(), h(), pen);
  }
}
