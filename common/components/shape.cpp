#include "components/shape.h"

#include <FL/fl_draw.H>

#include <algorithm>

TShape::TShape(TComponent* Owner, const Design& design)
    : Fl_Widget(design.Left, design.Top, design.Width, design.Height),
      TComponent(Owner),
      Brush([this] { redraw(); }),
      shape_(design.Shape) {
  box(FL_NO_BOX);
  Brush.SetColor(design.BrushColor);
}

TShape::Square TShape::CircleBounds(int w, int h) {
  const int size = std::min(w, h);
  return {(w - size) / 2, (h - size) / 2, size};
}

void TShape::draw() {
  const Fl_Color fill = ToFlColor(Brush.Color());
  const Fl_Color pen = ToFlColor(clBlack);
  if (shape_ == stCircle) {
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
