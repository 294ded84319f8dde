/*
 * Creates a shape's view first, then colours its brush, which repaints through that view.
 */
#include "components/shape.h"

#include "components/toolkit.h"

TShape::TShape(TComponent* Owner, const Design& design)
    : TControl(Owner), Brush([this] { View().Repaint(); }), shape_(design.Shape) {
  SetView(Application().Widgets().CreateShape(*this, design));
  // Any colour but the initial clWhite repaints at once, so the view must already be set.
  Brush.SetColor(design.BrushColor);
}
