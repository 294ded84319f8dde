#include "platform/win32/lamp_view.h"

#include "platform/win32/colors.h"
#include "platform/win32/form_window.h"
#include "rules/circle.h"

LampView::LampView(const TShape& shape, const TShape::Design& design, FormWindow& form)
    : shape_(shape), form_(form) {
  form_.Add(*this,
            {design.Left, design.Top, design.Left + design.Width, design.Top + design.Height});
}

LampView::~LampView() {
  form_.Remove(static_cast<const GraphicControl*>(this));
}

void LampView::Repaint() {
  form_.Invalidate(*this);
}

// A 1-pixel solid black pen around a solid fill. GDI's Ellipse and Rectangle draw the outline
// inside the rectangle they are given, which ends before its right and bottom edges.
void LampView::Paint(HDC dc, const RECT& bounds) const {
  HPEN pen = CreatePen(PS_SOLID, 1, ToColorRef(clBlack));
  HBRUSH brush = CreateSolidBrush(ToColorRef(shape_.Brush.Color()));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  if (shape_.Shape() == stCircle) {
    const Square s = CircleBounds(bounds.right - bounds.left, bounds.bottom - bounds.top);
    if (s.size > 0) {
      const int x = bounds.left + s.x;
      const int y = bounds.top + s.y;
      Ellipse(dc, x, y, x + s.size, y + s.size);
    }
  } else {
    Rectangle(dc, bounds.left, bounds.top, bounds.right, bounds.bottom);
  }
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(brush);
  DeleteObject(pen);
}
