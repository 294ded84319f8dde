#include "platform/win32/lamp_view.h"

#include <oleacc.h>

#include "platform/win32/colors.h"
#include "platform/win32/form_window.h"
#include "platform/win32/handles.h"
#include "platform/win32/wide.h"
#include "rules/circle.h"
#include "rules/lamp_speech.h"

LampView::LampView(const TShape& shape, const TShape::Design& design, FormWindow& form)
    : shape_(shape), form_(form) {
  form_.Add(*this,
            {design.Left, design.Top, design.Left + design.Width, design.Top + design.Height});
}

LampView::~LampView() {
  form_.Remove(static_cast<const GraphicControl*>(this));
}

// Called when the colour changes, and only then.
void LampView::Repaint() {
  form_.Invalidate(*this);
  form_.Announce(*this);
}

std::optional<ElementDescription> LampView::Describe() const {
  return ElementDescription{ROLE_SYSTEM_GRAPHIC, L"Lamp",
                            Widen(ColorInWords(shape_.Brush.Color()))};
}

// A 1-pixel solid black pen around a solid fill, both the device context's own (nothing to create,
// so nothing the system can refuse). GDI's Ellipse and Rectangle draw the outline inside the
// rectangle they are given, which ends before its right and bottom edges.
void LampView::Paint(HDC dc, const RECT& bounds) const {
  const Selection pen(dc, GetStockObject(DC_PEN));
  const Selection brush(dc, GetStockObject(DC_BRUSH));
  SetDCPenColor(dc, ToColorRef(clBlack));
  SetDCBrushColor(dc, ToColorRef(shape_.Brush.Color()));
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
}
