/*
 * Draws a shape as a filled, outlined circle or rectangle on its window. It registers with the
 * window when built and leaves it when destroyed, so both window and shape must outlive it. Paint
 * reads the shape's kind and colour afresh, so Repaint need only invalidate the bounds.
 */
#include "platform/wayland/lamp_view.h"

#include <numbers>

#include "platform/wayland/classic_look.h"
#include "platform/wayland/toplevel.h"
#include "rules/circle.h"

LampView::LampView(const TShape& shape, const TShape::Design& design, Toplevel& window)
    : shape_(shape),
      window_(window),
      bounds_{design.Left, design.Top, design.Width, design.Height} {
  window_.Add(*this);
}

LampView::~LampView() {
  window_.Remove(*this);
}

void LampView::Repaint() {
  window_.Invalidate(bounds_);
}

void LampView::Paint(cairo_t* cr, bool) {
  cairo_save(cr);
  cairo_translate(cr, bounds_.x, bounds_.y);
  if (shape_.Shape() == stCircle) {
    const Square s = CircleBounds(bounds_.w, bounds_.h);
    if (s.size > 0) {
      // The outline's outer edge is the square's: a one-pixel pen centred half a pixel inside it.
      const double radius = s.size / 2.0;
      cairo_arc(cr, s.x + radius, s.y + radius, radius - 0.5, 0, 2 * std::numbers::pi);
    }
  } else {
    // The pen is centred on the edge pixels: at width 20 the path runs from 0.5 to 19.5 and the
    // line covers 0 to 20.
    cairo_rectangle(cr, 0.5, 0.5, bounds_.w - 1, bounds_.h - 1);
  }
  SetSourceColor(cr, shape_.Brush.Color());
  // Keeps the path, which the stroke below draws again as the outline.
  cairo_fill_preserve(cr);
  SetSourceColor(cr, clBlack);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_restore(cr);
}
